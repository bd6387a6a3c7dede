# The header-only libraries of the host (nlohmann-json, CLI11) for the browser's build: only their own folders
# are put on the include path, so the host's C library stays out of WebAssembly's.
function(mvs_host_headers target folder)
    set(shelf ${CMAKE_BINARY_DIR}/host-headers/${target})
    file(MAKE_DIRECTORY ${shelf})
    if(NOT EXISTS ${shelf}/${folder})
        file(CREATE_LINK /usr/include/${folder} ${shelf}/${folder} SYMBOLIC)
    endif()
    add_library(${target} INTERFACE IMPORTED)
    set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${shelf})
endfunction()
