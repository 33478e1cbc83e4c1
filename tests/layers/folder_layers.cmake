# Fails when a folder of src/app includes a folder that stands above it (or
# beside it, in the same layer), or when a folder stands in no layer. It
# reads the quoted includes of the sources themselves, so it needs no build.
#
# cmake -DAPP_DIR=<src/app> -P folder_layers.cmake

cmake_minimum_required(VERSION 3.21)

# The layers, from the top down; ARCHITECTURE.md draws the same picture.
# A folder may include its own files and the folders of the layers below
# its own, nothing else. "." is src/app itself.
set(layers
    "."                                           # the window: app_root, window_geometry
    "providers functions themes constants layout" # what the views call: state holders and singletons
    "context models"                              # one engine's context; the objects QML sees
    "covers icons platform desktop usecases"      # image providers, platform services, one window; use cases
    "importing"                                   # the data library, from here down
    "database"
    "forms"
    "enums"
    "base")

if(NOT IS_DIRECTORY "${APP_DIR}")
    message(FATAL_ERROR "no folder at APP_DIR=${APP_DIR}")
endif()

set(rank 0)
set(ranked "")
foreach(layer IN LISTS layers)
    string(REPLACE " " ";" folders "${layer}")
    foreach(folder IN LISTS folders)
        set("rank_${folder}" ${rank})
        list(APPEND ranked "${folder}")
    endforeach()
    math(EXPR rank "${rank} + 1")
endforeach()

function(folder_of path out)
    if(path MATCHES "^([^/]+)/")
        set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
    else()
        set(${out} "." PARENT_SCOPE)
    endif()
endfunction()

# What a quoted include names, as the compiler finds it: next to the file,
# from src/app, or through an include folder of a library (any folder's file
# with that path at its end). Empty when it is not one of ours.
function(resolve file name out)
    get_filename_component(dir "${file}" DIRECTORY)
    if(dir)
        cmake_path(SET beside NORMALIZE "${dir}/${name}")
    else()
        set(beside "${name}")
    endif()
    if(beside IN_LIST sources)
        set(${out} "${beside}" PARENT_SCOPE)
        return()
    endif()
    if(name IN_LIST sources)
        set(${out} "${name}" PARENT_SCOPE)
        return()
    endif()
    set(found "")
    string(LENGTH "/${name}" tail_length)
    foreach(source IN LISTS sources)
        string(LENGTH "/${source}" length)
        if(length GREATER tail_length)
            math(EXPR start "${length} - ${tail_length}")
            string(SUBSTRING "/${source}" ${start} -1 tail)
            if(tail STREQUAL "/${name}")
                list(APPEND found "${source}")
            endif()
        endif()
    endforeach()
    list(LENGTH found count)
    if(count GREATER 1)
        list(JOIN found ", " names)
        message(FATAL_ERROR "${file}: \"${name}\" could be ${names}: write its folder in the include")
    endif()
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE "${APP_DIR}" "${APP_DIR}/*.h" "${APP_DIR}/*.cpp")
list(SORT sources)

set(bad "")
set(pairs "")
set(checked 0)
foreach(file IN LISTS sources)
    folder_of("${file}" from)
    if(NOT DEFINED "rank_${from}")
        list(APPEND bad "${file}: the folder ${from} stands in no layer of tests/layers/folder_layers.cmake")
        continue()
    endif()
    file(STRINGS "${APP_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
        if(NOT line MATCHES "\"([^\"]+)\"")
            continue()
        endif()
        set(name "${CMAKE_MATCH_1}")
        resolve("${file}" "${name}" target)
        if(NOT target)
            continue()
        endif()
        math(EXPR checked "${checked} + 1")
        folder_of("${target}" to)
        if(to STREQUAL from)
            continue()
        endif()
        if(NOT DEFINED "count_${from}__${to}")
            set("count_${from}__${to}" 0)
            list(APPEND pairs "${from}__${to}")
        endif()
        math(EXPR "count_${from}__${to}" "${count_${from}__${to}} + 1")
        if(NOT DEFINED "rank_${to}")
            continue() # reported once, with the folder's own files
        endif()
        if(NOT ${rank_${to}} GREATER ${rank_${from}})
            list(APPEND bad "${file} includes ${target}: ${from} may not reach ${to}, which stands above or beside it")
        endif()
    endforeach()
endforeach()

if(checked EQUAL 0)
    message(FATAL_ERROR "no include of one source by another was found under ${APP_DIR}")
endif()

list(SORT pairs)
set(summary "")
foreach(pair IN LISTS pairs)
    string(REPLACE "__" " -> " arrow "${pair}")
    string(APPEND summary "\n  ${arrow}: ${count_${pair}}")
endforeach()
message(STATUS "includes from one folder to another:${summary}")

if(bad)
    list(JOIN bad "\n  " text)
    message(FATAL_ERROR "includes against the layers:\n  ${text}")
endif()
message(STATUS "${checked} includes, none reaching a folder above its own")
