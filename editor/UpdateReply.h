#pragma once

#include <optional>
#include <string>

/** The three fields of the update server's reply. Each of the first two runs from a colon,
    which it includes, for as many characters as the position of the comma that ends it. */
struct UpdateReply
{
    std::string firstField;
    /** Holds "true" when a newer version exists. */
    std::string secondField;
    /** The download page's path on the download site. */
    std::string downloadPath;
};

/** Splits the reply; nothing when it lacks the colon of the first or the second field. */
std::optional<UpdateReply> splitUpdateReply (const std::string& reply);

/** True when the reply announces a newer version. */
bool offersUpdate (const UpdateReply& reply);

/** The download site followed by the path from the reply, or nothing when that would leave
    the download site: the site must be an HTTPS origin, and the path, when there is one, must
    start with "/" and hold only letters, digits and "-._~/%". */
std::optional<std::string> downloadAddressFor (const std::string& downloadSite, const std::string& downloadPath);

/** The download address that a whole reply offers: nothing when the reply holds "404"
    anywhere, lacks a field, announces no newer version, or names a path that would leave the
    download site. */
std::optional<std::string> offeredDownloadAddress (const std::string& reply, const std::string& downloadSite);
