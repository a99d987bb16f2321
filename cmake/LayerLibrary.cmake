# Drops from the list in VAR the files whose names are in the remaining arguments.
function(quorvane_exclude_files var)
    set(kept ${${var}})
    foreach(name IN LISTS ARGN)
        list(FILTER kept EXCLUDE REGEX "/${name}$")
    endforeach()
    set(${var} ${kept} PARENT_SCOPE)
endfunction()

# quorvane_stage_folder(VAR KEY FOLDER): a folder of the build tree, layers/KEY, holding one link
# named like FOLDER (a path below the project root, e.g. "toolkit/model") to that source folder.
# As an include folder it offers "FOLDER/..." and nothing else of the tree, so a layer that
# includes a header of a layer it does not link fails to compile.
function(quorvane_stage_folder var key folder)
    set(stage ${CMAKE_BINARY_DIR}/layers/${key})
    get_filename_component(parent ${stage}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${stage}/${folder} SYMBOLIC)
    set(${var} ${stage} PARENT_SCOPE)
endfunction()

# quorvane_layer_include(NAME): the layer's include folder is its own source folder (the folder of
# the CMakeLists.txt that calls this), reached as "<folder>/X.h"; the layers below come through
# its links.
function(quorvane_layer_include name)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    quorvane_stage_folder(stage ${name} ${folder})
    get_target_property(type ${name} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${name} INTERFACE ${stage})
    else()
        target_include_directories(${name} PUBLIC ${stage})
    endif()
endfunction()

# quorvane_layer(NAME DIRS dirs... [LINK libs...] [EXCLUDE files...])
# A layer is one static library made of every .cpp in its folder (and, for platform,
# the OS folder chosen for the target). New files join their layer without editing CMake;
# EXCLUDE names the files written for another operating system.
function(quorvane_layer name)
    cmake_parse_arguments(L "" "" "DIRS;LINK;EXCLUDE" ${ARGN})
    set(sources)
    foreach(dir IN LISTS L_DIRS)
        file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp)
        list(APPEND sources ${found})
    endforeach()
    quorvane_exclude_files(sources ${L_EXCLUDE})
    if(NOT sources)
        # A folder without .cpp files (a layer of headers only, or a platform folder that the
        # target leaves empty) becomes an interface library: its include path and links still
        # reach the targets that use it.
        add_library(${name} INTERFACE)
        quorvane_layer_include(${name})
        target_link_libraries(${name} INTERFACE ${L_LINK})
        return()
    endif()
    add_library(${name} STATIC ${sources})
    quorvane_layer_include(${name})
    target_link_libraries(${name} PUBLIC ${L_LINK})
endfunction()

# quorvane_tests(NAME DIRS dirs... LINK libs... [EXTRA files...] [EXCLUDE files...]):
# one gtest executable per test folder. Its shared helpers are included as "tests/...", and the
# layers only through the libraries it links.
function(quorvane_tests name)
    cmake_parse_arguments(T "" "" "DIRS;LINK;EXTRA;EXCLUDE" ${ARGN})
    set(sources)
    foreach(dir IN LISTS T_DIRS)
        file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp)
        list(APPEND sources ${found})
    endforeach()
    quorvane_exclude_files(sources ${T_EXCLUDE})
    if(NOT sources)
        return()
    endif()
    add_executable(${name} ${sources} ${T_EXTRA})
    target_link_libraries(${name} PRIVATE ${T_LINK})
    quorvane_stage_folder(tests_stage tests tests)
    target_include_directories(${name} PRIVATE ${tests_stage})
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
