# The folders of src/app in layers, from the top down, and the library each
# folder is built into. This is the only place that gives a folder its layer
# or its library: src/CMakeLists.txt builds the libraries from it, the
# include checks of tests/layers and tests/usecases read it, and so does the
# fuzz build. ARCHITECTURE.md draws the same table; tests/layers fails when
# the two differ.
#
# A folder may include its own files and the folders of the layers below its
# own, nothing else. "." is src/app itself.
set(TALVO_LAYERS
    "."                                           # the window: app_root, window_geometry
    "providers functions themes constants layout" # what the views call: state holders and singletons
    "context models"                              # one engine's context; the objects QML sees
    "covers icons platform desktop usecases"      # image providers, platform services, one window; use cases
    "importing"                                   # the data library, from here down
    "database"
    "forms"
    "enums"
    "base")

# The data library: no GUI, QML or Quick (tests/data checks it).
set(TALVO_DATA_FOLDERS base enums forms database importing)
# The use cases, over the data library, with no GUI either.
set(TALVO_USECASES_FOLDERS usecases)

# The core library: every other folder, with the QML module.
set(TALVO_CORE_FOLDERS "")
foreach(layer IN LISTS TALVO_LAYERS)
    string(REPLACE " " ";" folders "${layer}")
    foreach(folder IN LISTS folders)
        if(NOT folder IN_LIST TALVO_DATA_FOLDERS AND NOT folder IN_LIST TALVO_USECASES_FOLDERS)
            list(APPEND TALVO_CORE_FOLDERS "${folder}")
        endif()
    endforeach()
endforeach()
