# Resources of talvo_core that are not code: the icon drawings and the font
# (copied from the npm packages at build time) and the project's own pictures
# (SVG drawings under assets/src/, rendered to bitmaps at build time).
#
#   qrc:/assets/icons/<name>.svg
#   qrc:/assets/fonts/Poppins-{Light,Regular,Medium,SemiBold}.ttf
#   qrc:/assets/images/welcome_{1,2,3}.png (+ @2x), app_icon_{black,white}.jpg
#   qrc:/assets/icon/app_icon.png
#
# Also renders the desktop icon into ${TALVO_HICOLOR_DIR}/<size>x<size>/apps/.
#
# Included from src/CMakeLists.txt once talvo_core exists.

set(_talvo_iconoir "${TALVO_NODE_MODULES}/iconoir/icons")
set(_talvo_poppins "${TALVO_NODE_MODULES}/@expo-google-fonts/poppins")
if(NOT IS_DIRECTORY "${_talvo_iconoir}/regular" OR NOT IS_DIRECTORY "${_talvo_poppins}")
    message(FATAL_ERROR
        "The icon and font packages are missing from ${TALVO_NODE_MODULES}.\n"
        "Run `npm ci` in ${CMAKE_SOURCE_DIR} once, then configure again.")
endif()

set(_talvo_assets_root "${CMAKE_CURRENT_BINARY_DIR}/talvo_assets")
set(_talvo_asset_files "")

# Copies `source` to assets/<target> in the build tree at build time.
function(_talvo_copy_asset source target)
    if(NOT EXISTS "${source}")
        message(FATAL_ERROR "Missing asset source ${source}: run `npm ci` in ${CMAKE_SOURCE_DIR}.")
    endif()
    set(output "${_talvo_assets_root}/assets/${target}")
    add_custom_command(
        OUTPUT "${output}"
        COMMAND ${CMAKE_COMMAND} -E copy_if_different "${source}" "${output}"
        DEPENDS "${source}"
        COMMENT "Copying assets/${target}"
        VERBATIM)
    set(_talvo_asset_files ${_talvo_asset_files} "${output}" PARENT_SCOPE)
endfunction()

# Icons: the app's set, then the ones the controls draw themselves.
foreach(_name IN ITEMS
        arrow-left arrow-right bookmark compact-disc data-transfer-both edit-pencil eye
        media-image more-vert nav-arrow-right plus search system-restart text view-grid xmark
        minus check check-circle nav-arrow-down arrow-down edit)
    _talvo_copy_asset("${_talvo_iconoir}/regular/${_name}.svg" "icons/${_name}.svg")
endforeach()
_talvo_copy_asset("${_talvo_iconoir}/solid/star.svg" "icons/star.svg")
_talvo_copy_asset("${_talvo_iconoir}/regular/star.svg" "icons/star-outline.svg")
_talvo_copy_asset("${_talvo_iconoir}/solid/star.svg" "icons/star-solid-standard.svg")

foreach(_face IN ITEMS 300Light 400Regular 500Medium 600SemiBold)
    string(REGEX REPLACE "^[0-9]+" "" _weight "${_face}")
    _talvo_copy_asset("${_talvo_poppins}/${_face}/Poppins_${_face}.ttf" "fonts/Poppins-${_weight}.ttf")
endforeach()

# The project's pictures, drawn as SVG and rendered by a small host tool.
qt_add_executable(talvo_render_assets "${CMAKE_SOURCE_DIR}/assets/render_assets.cpp")
target_link_libraries(talvo_render_assets PRIVATE Qt6::Gui Qt6::Svg)
set_target_properties(talvo_render_assets PROPERTIES WIN32_EXECUTABLE OFF MACOSX_BUNDLE OFF)

function(_talvo_render_asset drawing target width height)
    set(source "${CMAKE_SOURCE_DIR}/assets/src/${drawing}")
    set(output "${_talvo_assets_root}/assets/${target}")
    add_custom_command(
        OUTPUT "${output}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${_talvo_assets_root}/assets/images"
                "${_talvo_assets_root}/assets/icon"
        COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                $<TARGET_FILE:talvo_render_assets> "${source}" "${output}" ${width} ${height}
        DEPENDS talvo_render_assets "${source}"
        COMMENT "Rendering assets/${target}"
        VERBATIM)
    set(_talvo_asset_files ${_talvo_asset_files} "${output}" PARENT_SCOPE)
endfunction()

foreach(_page IN ITEMS 1 2 3)
    _talvo_render_asset(welcome_${_page}.svg images/welcome_${_page}.png 360 300)
    # Picked by Image on screens with a device pixel ratio of 2.
    _talvo_render_asset(welcome_${_page}.svg images/welcome_${_page}@2x.png 720 600)
endforeach()
_talvo_render_asset(app_icon_black.svg images/app_icon_black.jpg 512 512)
_talvo_render_asset(app_icon_white.svg images/app_icon_white.jpg 512 512)
_talvo_render_asset(app_icon.svg icon/app_icon.png 512 512)

qt_add_resources(talvo_core "talvo_assets"
    PREFIX "/"
    BASE "${_talvo_assets_root}"
    FILES ${_talvo_asset_files})

# The same drawing as the desktop icon, in the hicolor theme's sizes
# (installed by packaging/).
set(_talvo_hicolor_files "")
foreach(_size IN LISTS TALVO_HICOLOR_SIZES)
    set(_dir "${TALVO_HICOLOR_DIR}/${_size}x${_size}/apps")
    set(_output "${_dir}/${TALVO_APP_ID}.png")
    add_custom_command(
        OUTPUT "${_output}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${_dir}"
        COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
                $<TARGET_FILE:talvo_render_assets> "${CMAKE_SOURCE_DIR}/assets/src/app_icon.svg" "${_output}"
                ${_size} ${_size}
        DEPENDS talvo_render_assets "${CMAKE_SOURCE_DIR}/assets/src/app_icon.svg"
        COMMENT "Rendering the ${_size}x${_size} desktop icon"
        VERBATIM)
    list(APPEND _talvo_hicolor_files "${_output}")
endforeach()
add_custom_target(talvo_hicolor_icons ALL DEPENDS ${_talvo_hicolor_files})
