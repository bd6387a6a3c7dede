# nlohmann-json's headers from the host, for the browser's build (see HostHeaders.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/../HostHeaders.cmake)
if(NOT TARGET nlohmann_json::nlohmann_json)
    mvs_host_headers(nlohmann_json::nlohmann_json nlohmann)
endif()
