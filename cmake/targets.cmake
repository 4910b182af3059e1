# The few kinds of target that the project is made of.

# A static library of all sources in the calling folder; the other arguments are what it links.
function(vantro_library name)
    file(GLOB sources CONFIGURE_DEPENDS *.cpp)
    if(sources)
        add_library(${name} STATIC ${sources})
        target_link_libraries(${name} PUBLIC ${ARGN})
    else()
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${ARGN})
    endif()
endfunction()

# Puts a program or library into the dist folder under its installed name, such as ENGLISH/VR32RES.NLS.
function(vantro_deliver target path)
    cmake_path(GET path PARENT_PATH folder)
    cmake_path(GET path STEM name)
    cmake_path(GET path EXTENSION extension)
    set_target_properties(${target} PROPERTIES
        PREFIX "" OUTPUT_NAME ${name} SUFFIX ${extension}
        RUNTIME_OUTPUT_DIRECTORY ${VANTRO_DIST}/${folder}
        LIBRARY_OUTPUT_DIRECTORY ${VANTRO_DIST}/${folder})
    add_dependencies(deliverables ${target})
endfunction()

# Adds the named folders that hold a CMakeLists.txt, so that a new folder needs no entry elsewhere.
function(vantro_add_folders)
    file(GLOB lists CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${ARGN})
    foreach(list IN LISTS lists)
        cmake_path(GET list PARENT_PATH folder)
        if(WIN32 OR NOT folder MATCHES "win32$")
            add_subdirectory(${folder})
        endif()
    endforeach()
endfunction()

# Makes a file in the calling folder's build folder by running tools/<tool> OUTPUT INPUTS...
function(vantro_generate output tool)
    add_custom_command(OUTPUT ${output}
        COMMAND ${PROJECT_SOURCE_DIR}/tools/${tool} ${output} ${ARGN}
        DEPENDS ${PROJECT_SOURCE_DIR}/tools/${tool} ${ARGN}
        VERBATIM)
endfunction()
