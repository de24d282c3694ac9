# The forms of the maker's three web addresses, as the README states them. The product builds
# its request, download and page addresses by appending paths to these, and refuses a download
# site that is not a bare https origin: an address of another form would silently disable the
# update offer or open a wrong page, so configuring stops instead.

set(_ambrivox_host "[A-Za-z0-9]([-A-Za-z0-9.]*[A-Za-z0-9])?")
set(_ambrivox_port "(:[0-9]+)?")
# Path segments of unreserved and percent-encoded characters; never an empty segment, so
# neither "//" nor a trailing "/".
set(_ambrivox_path "(/[-A-Za-z0-9._~%]+)*")

function(ambrivox_check_address name form pattern)
    if(NOT "${${name}}" MATCHES "^${pattern}$")
        message(FATAL_ERROR "${name} is \"${${name}}\", but it must be ${form}.")
    endif()
endfunction()

function(ambrivox_check_maker_addresses)
    ambrivox_check_address(AMBRIVOX_UPDATE_SERVER_URL
        "https://, a host name, optionally :port and a path, and no trailing / (for example https://updates.example.com)"
        "https://${_ambrivox_host}${_ambrivox_port}${_ambrivox_path}")
    ambrivox_check_address(AMBRIVOX_DOWNLOAD_SITE_URL
        "an https origin: https://, a host name and optionally :port, with no path and no trailing / (for example https://downloads.example.com)"
        "https://${_ambrivox_host}${_ambrivox_port}")
    ambrivox_check_address(AMBRIVOX_WEBSITE_URL
        "http:// or https://, a host name, optionally :port and a path, and no trailing / (for example https://www.example.com)"
        "https?://${_ambrivox_host}${_ambrivox_port}${_ambrivox_path}")
endfunction()
