# Fails when the metainfo names a screenshot that the pictures step of the guide did not take.
# cmake -DMETAINFO=file -DBASE_URL=url -DSHOTS=folder -P CheckScreenshots.cmake
file(READ ${METAINFO} text)
string(REGEX MATCHALL "<image[^>]*>[^<]*</image>" images "${text}")
if(NOT images)
    message(FATAL_ERROR "no screenshots in ${METAINFO}")
endif()
foreach(image IN LISTS images)
    string(REGEX REPLACE "<image[^>]*>([^<]*)</image>" "\\1" url "${image}")
    string(REPLACE "${BASE_URL}/" "" name "${url}")
    if(NOT EXISTS "${SHOTS}/${name}")
        message(FATAL_ERROR "${url} is not shipped: no ${SHOTS}/${name}")
    endif()
endforeach()
