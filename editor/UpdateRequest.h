#pragma once

#include <atomic>
#include <cstddef>
#include <juce_core/juce_core.h>
#include <optional>
#include <string>
#include <thread>

#include "../platform/HttpGet.h"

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

/** Fetches one reply body as text; another thread may end the fetch early. */
class ReplyFetch
{
public:
    explicit ReplyFetch (const ReplyLimits& limitsToUse = {});

    /** The whole reply body as text, or nothing when no connection comes about, a redirect
        leaves the scheme of the address (http or https) asked for, the reply is larger than
        the limit, it has not fully arrived by the deadline, or the fetch was cancelled. The
        status code is not looked at. Blocks the calling thread for at most about the
        deadline. */
    std::optional<std::string> fetch (const juce::URL& url);

    /** Ends a fetch running on another thread at once; a fetch started later gives nothing. */
    void cancel();

private:
    const ReplyLimits limits;
    platform::HttpGet http;
};

/** One request to the update server, on a thread of its own from construction on. When the
    reply announces a newer version, the download offer appears on the message thread, but
    only while this object still exists. Destroying it ends a running request promptly and
    waits for its thread. Every failure ends the request silently. Made and destroyed on the
    message thread. */
class UpdateRequest
{
public:
    explicit UpdateRequest (const Settings& settings, const ReplyLimits& limits = {});
    ~UpdateRequest();

    /** True once the request has ended, with or without a reply; an offer it found is then on
        its way to the message thread. */
    bool hasEnded() const;

private:
    /** The request's own thread: the reply, then the offer posted to the message thread. */
    void fetchAndOffer (const juce::URL& url, const juce::WeakReference<UpdateRequest>& self);

    ReplyFetch replyFetch;
    std::atomic<bool> ended { false };
    std::thread thread;

    JUCE_DECLARE_WEAK_REFERENCEABLE (UpdateRequest)
    JUCE_DECLARE_NON_COPYABLE (UpdateRequest)
};
