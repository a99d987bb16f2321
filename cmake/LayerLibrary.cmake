# Drops from the list in VAR the files whose names are in the remaining arguments.
function(quorvane_exclude_files var)
    set(kept ${${var}})
    foreach(name IN LISTS ARGN)
        list(FILTER kept EXCLUDE REGEX "/${name}$")
    endforeach()
    set(${var} ${kept} PARENT_SCOPE)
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
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${L_LINK})
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${L_LINK})
endfunction()

# quorvane_tests(NAME DIRS dirs... LINK libs... [EXTRA files...] [EXCLUDE files...]):
# one gtest executable per test folder.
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
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
