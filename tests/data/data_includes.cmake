# Fails when a source of the data library, its fixtures or its tests reaches
# a GUI, QML or Quick header, directly or through another header. It reads
# the header lists that the compiler recorded for Ninja, so it checks what
# the last build compiled.
#
# cmake -DNINJA=<ninja> -DBUILD_DIR=<build folder> [-DTARGETS=<a|b>] -P data_includes.cmake
#
# TARGETS names the targets whose objects are checked (a regular
# expression's alternatives); by default the data library and its tests.
# ABOVE names folders of src/app above those targets' layer: reaching a
# header there fails too.

execute_process(COMMAND "${NINJA}" -C "${BUILD_DIR}" -t deps
    OUTPUT_VARIABLE deps RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "ninja -t deps failed in ${BUILD_DIR}")
endif()

if(NOT TARGETS)
    set(TARGETS "talvo_data|talvo_data_fixtures|talvo_data_tests|talvo_import_tests")
endif()

string(REPLACE ";" "\\;" deps "${deps}")
string(REPLACE "\n" ";" lines "${deps}")
set(object "")
set(checked 0)
set(bad "")
foreach(line IN LISTS lines)
    if(line MATCHES "^([^ ].*): #deps")
        set(object "${CMAKE_MATCH_1}")
        if(object MATCHES "/(${TARGETS})\\.dir/")
            math(EXPR checked "${checked} + 1")
        endif()
    elseif(object MATCHES "/(${TARGETS})\\.dir/"
           AND (line MATCHES "/Qt(Gui|Widgets|Qml|Quick[A-Za-z0-9]*)/"
                OR (ABOVE AND line MATCHES "/src/app/(${ABOVE})/")))
        string(STRIP "${line}" header)
        list(APPEND bad "${object} -> ${header}")
    endif()
endforeach()

if(checked EQUAL 0)
    message(FATAL_ERROR "no object of ${TARGETS} was found: build them first")
endif()
if(bad)
    list(JOIN bad "\n" text)
    message(FATAL_ERROR "these objects reach headers above their layer:\n${text}")
endif()
message(STATUS "${checked} objects of ${TARGETS}, none reaching a header above their layer")
