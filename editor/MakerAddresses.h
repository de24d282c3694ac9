#pragma once

#include <string>

// The maker's three web addresses. Each is a build setting (see the README); the defaults are
// reserved names that never resolve, so a build that sets none of them contacts nobody.

/** The update server's base address, without a trailing "/". */
std::string updateServerAddress();

/** The download site's origin (scheme and host, no path, no trailing "/"). */
std::string downloadSiteAddress();

/** The maker's web site's home page. */
std::string websiteAddress();

/** Replaces the update server's address for the rest of the process. Tests point it at a
    server of their own on the loopback interface. Message thread only. */
void setUpdateServerAddress (const std::string& address);
