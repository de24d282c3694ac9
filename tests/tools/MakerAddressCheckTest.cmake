# Configuring with each malformed address stops with a message that names the setting and the
# form it must have; the defaults and other well-formed addresses pass.
# Run with: cmake -P MakerAddressCheckTest.cmake
cmake_minimum_required(VERSION 3.22)

set(update_ok "https://updates.brekkon.example")
set(download_ok "https://downloads.brekkon.example")
set(website_ok "https://www.brekkon.example")

# setting|value|expected: "ok", or the start of the form the message must state
set(cases
    "UPDATE_SERVER_URL|https://updates.example.com:8443/api/v2|ok"
    "DOWNLOAD_SITE_URL|https://downloads.example.com:8443|ok"
    "WEBSITE_URL|http://www.example.com/en|ok"
    "UPDATE_SERVER_URL|https://updates.example.com/|https://, a host name"
    "UPDATE_SERVER_URL|http://updates.example.com|https://, a host name"
    "UPDATE_SERVER_URL|https://|https://, a host name"
    "UPDATE_SERVER_URL|https://user@updates.example.com|https://, a host name"
    "UPDATE_SERVER_URL|https://updates.example.com/a b|https://, a host name"
    "UPDATE_SERVER_URL|https://updates.example.com/\"x|https://, a host name"
    "DOWNLOAD_SITE_URL|https://downloads.example.com/|an https origin"
    "DOWNLOAD_SITE_URL|https://downloads.example.com/files|an https origin"
    "DOWNLOAD_SITE_URL|http://downloads.example.com|an https origin"
    "DOWNLOAD_SITE_URL|http:|an https origin"
    "DOWNLOAD_SITE_URL|https://downloads.example.com?x=1|an https origin"
    "DOWNLOAD_SITE_URL||an https origin"
    "WEBSITE_URL|https://www.example.com/|http:// or https://"
    "WEBSITE_URL|www.example.com|http:// or https://"
    "WEBSITE_URL|javascript:alert(1)|http:// or https://"
    "WEBSITE_URL|https://www.example.com//en|http:// or https://")

set(failures 0)
foreach(case IN LISTS cases)
    string(REPLACE "|" ";" fields "${case}")
    list(GET fields 0 setting)
    list(GET fields 1 value)
    list(GET fields 2 expected)

    set(update "${update_ok}")
    set(download "${download_ok}")
    set(website "${website_ok}")
    if(setting STREQUAL "UPDATE_SERVER_URL")
        set(update "${value}")
    elseif(setting STREQUAL "DOWNLOAD_SITE_URL")
        set(download "${value}")
    else()
        set(website "${value}")
    endif()

    execute_process(
        COMMAND ${CMAKE_COMMAND}
            "-DAMBRIVOX_UPDATE_SERVER_URL=${update}"
            "-DAMBRIVOX_DOWNLOAD_SITE_URL=${download}"
            "-DAMBRIVOX_WEBSITE_URL=${website}"
            -P ${CMAKE_CURRENT_LIST_DIR}/CheckMakerAddresses.cmake
        RESULT_VARIABLE result
        OUTPUT_VARIABLE output
        ERROR_VARIABLE output)
    string(REGEX REPLACE "[ \t\r\n]+" " " output "${output}")

    if(expected STREQUAL "ok")
        if(NOT result EQUAL 0)
            message(SEND_ERROR "AMBRIVOX_${setting}=${value} was refused: ${output}")
            math(EXPR failures "${failures} + 1")
        endif()
    else()
        string(FIND "${output}" "AMBRIVOX_${setting} is \"${value}\", but it must be ${expected}" at)
        if(result EQUAL 0 OR at EQUAL -1)
            message(SEND_ERROR "AMBRIVOX_${setting}=${value}: expected a stop naming the form \"${expected}\", got ${result}: ${output}")
            math(EXPR failures "${failures} + 1")
        endif()
    endif()
endforeach()

if(failures GREATER 0)
    message(FATAL_ERROR "${failures} address cases failed")
endif()
