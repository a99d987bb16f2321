# Drops from the list in VAR the files whose names are in the remaining arguments.
function(quorvane_exclude_files var)
    set(kept ${${var}})
    foreach(name IN LISTS ARGN)
        list(FILTER kept EXCLUDE REGEX "/${name}$")
    endforeach()
    set(${var} ${kept} PARENT_SCOPE)
endfunction()

# quorvane_layer_include(NAME): every layer includes from one root, the project's, as
# "<folder>/X.h". The link graph says which layers a layer may use; tests/layers checks that its
# includes keep to it. The layer's folder (the folder of the CMakeLists.txt that calls this) is
# recorded for that check.
function(quorvane_layer_include name)
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    get_target_property(type ${name} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${name} INTERFACE $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>)
    else()
        target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>)
    endif()
    set_property(TARGET ${name} PROPERTY QUORVANE_LAYER_FOLDER ${folder})
    set_property(GLOBAL APPEND PROPERTY QUORVANE_LAYERS ${name})
endfunction()

# quorvane_layer(NAME DIRS dirs... [LINK libs...])
# A layer is one static library made of every .cpp in its folder. New files join their layer
# without editing CMake; the files of one operating system live in the layer's linux/ or windows/
# folder and are added by the layer's CMakeLists.txt inside its OS check.
function(quorvane_layer name)
    cmake_parse_arguments(L "" "" "DIRS;LINK" ${ARGN})
    set(sources)
    foreach(dir IN LISTS L_DIRS)
        file(GLOB found CONFIGURE_DEPENDS ${dir}/*.cpp)
        list(APPEND sources ${found})
    endforeach()
    if(NOT sources)
        # A folder without .cpp files (a layer of headers only) becomes an interface library:
        # its include path and links still reach the targets that use it.
        add_library(${name} INTERFACE)
        quorvane_layer_include(${name})
        target_link_libraries(${name} INTERFACE ${L_LINK})
        return()
    endif()
    add_library(${name} STATIC ${sources})
    quorvane_layer_include(${name})
    target_link_libraries(${name} PUBLIC ${L_LINK})
endfunction()

# quorvane_layer_uses(VAR NAME): the layers NAME may include, itself first: the layers it links
# and, through their public links, the layers below them.
function(quorvane_layer_uses var name)
    get_property(layers GLOBAL PROPERTY QUORVANE_LAYERS)
    set(uses ${name})
    set(queue ${name})
    while(queue)
        list(POP_FRONT queue current)
        get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
        if(NOT links)
            continue()
        endif()
        foreach(link IN LISTS links)
            if(link IN_LIST layers AND NOT link IN_LIST uses)
                list(APPEND uses ${link})
                list(APPEND queue ${link})
            endif()
        endforeach()
    endwhile()
    set(${var} ${uses} PARENT_SCOPE)
endfunction()

# quorvane_tests(NAME DIRS dirs... LINK libs... [EXTRA files...] [EXCLUDE files...]):
# one gtest executable per test folder. Its shared helpers are included as "tests/...".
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
