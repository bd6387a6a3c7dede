# CLI11's headers from the host, for the browser's build (see HostHeaders.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/../HostHeaders.cmake)
if(NOT TARGET CLI11::CLI11)
    mvs_host_headers(CLI11::CLI11 CLI)
endif()
