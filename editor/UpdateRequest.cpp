/*
 * Builds the update server's request address and runs one request per UpdateRequest on a thread of
 * its own. The constructor starts the thread. fetchAndOffer fetches the reply through ReplyFetch,
 * turns it into a download address and posts the offer to the message thread, where it is shown
 * only if the request still exists. The destructor cancels the fetch and joins the thread, so the
 * request lasts no longer than the object.
 */
#include "UpdateRequest.h"

#include <juce_events/juce_events.h>

#include "../processor/NumberText.h"
#include "../processor/Settings.h"
#include "MakerAddresses.h"
#include "Md5Hash.h"
#include "UpdateOffer.h"
#include "UpdateReply.h"

namespace
{
constexpr const char* requestPath = "/Plugin/geraettypId/";
constexpr const char* platformWord = "Linux";
constexpr int maxRedirects = 5;

void offerWithoutThrowing (const std::string& downloadAddress)
{
    try
    {
        offerDownload (downloadAddress);
    }
    catch (...)
    {
        // No failure of the check is ever shown.
    }
}
} // namespace

juce::String updateRequestAddress (const Settings& settings, const std::string& serverAddress)
{
    // For product type 3, the address continues with requestPath, then 3, Linux, the version and a
    // fresh identifier, each separated by a slash.
    const std::string address = serverAddress + requestPath + intToStdString (settings.productType) + "/" + platformWord
                                + "/" + settings.version + "/" + newRequestIdentifier();
    return juce::String::fromUTF8 (address.c_str());
}

// A new random UUID is hashed each time, so the identifier changes from one request to the next.
std::string newRequestIdentifier() { return md5Hex (juce::Uuid().toString().toStdString()); }

ReplyFetch::ReplyFetch (const ReplyLimits& limitsToUse)
    : limits (limitsToUse)
{
}

void ReplyFetch::cancel() { http.cancel(); }

std::optional<std::string> ReplyFetch::fetch (const juce::URL& url)
{
    // The limits bound the fetch's total time and body size, and at most five redirects are
    // followed.
    const auto body = http.fetch (url.toString (true).toStdString(), { limits.totalMs, limits.maxBytes, maxRedirects });
    if (!body)
        return std::nullopt;

    return juce::String::createStringFromData (body->data(), static_cast<int> (body->size())).toStdString();
}

UpdateRequest::UpdateRequest (const Settings& settings, const ReplyLimits& limits)
    : replyFetch (limits)
{
    const juce::URL url (updateRequestAddress (settings, updateServerAddress()));

    // A thread the system cannot give ends the check as any other failure does.
    try
    {
        // The thread uses this and its replyFetch, so the destructor must join it before the
        // members are destroyed.
        thread =
            std::thread ([this, url, self = juce::WeakReference<UpdateRequest> (this)] { fetchAndOffer (url, self); });
    }
    catch (...)
    {
        ended = true;
    }
}

void UpdateRequest::fetchAndOffer (const juce::URL& url, const juce::WeakReference<UpdateRequest>& self)
{
    // Nothing thrown here may end the host: every failure ends the check silently.
    try
    {
        const auto reply = replyFetch.fetch (url);
        // A missing reply, or one that offers no download address, ends the check without posting
        // anything.
        if (const auto address = reply ? offeredDownloadAddress (*reply, downloadSiteAddress()) : std::nullopt)
            juce::MessageManager::callAsync (
                [self, downloadAddress = *address]
                {
                    // The editor that asked may be gone by now.
                    if (self.get() != nullptr)
                        offerWithoutThrowing (downloadAddress);
                });
    }
    catch (...)
    {
    }

    // Set on every path, success or failure, so hasEnded turns true once the thread's work is
    // done.
    ended = true;
}

bool UpdateRequest::hasEnded() const { return ended; }

UpdateRequest::~UpdateRequest()
{
    // The fetch is cancelled before the join, so a fetch in progress is asked to stop instead of
    // running on to its time limit while the destructor waits.
    replyFetch.cancel();

    if (thread.joinable())
        thread.join();
}
