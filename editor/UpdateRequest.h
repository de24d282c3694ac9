#pragma once

#include <cstddef>
#include <juce_core/juce_core.h>
#include <optional>
#include <string>

class Settings;

/** The update server's base address, "/Plugin/geraettypId/", then the product type, the
    platform, the version and a request identifier, separated by "/". */
juce::String updateRequestAddress (const Settings& settings, const std::string& serverAddress);

/** A new request identifier: the MD5 digest of a fresh random UUID, as 32 hexadecimal digits. */
std::string newRequestIdentifier();

struct ReplyLimits
{
    /** For the connection and the whole reply together. */
    int totalMs = 10000;
    std::size_t maxBytes = 16 * 1024;
};

/** The whole reply body as text, or nothing when no connection comes about, the reply is
    larger than the limit, or it has not fully arrived by the deadline. The status code is
    not looked at. Blocks the calling thread for at most about the deadline. */
std::optional<std::string> fetchReply (const juce::URL& url, const ReplyLimits& limits = {});

/** Sends one request to the update server and, when the reply announces a newer version,
    asks whether to open the download page. Every failure ends it silently. */
void checkForUpdate (const Settings& settings);
