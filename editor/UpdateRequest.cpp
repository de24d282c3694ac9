#include "UpdateRequest.h"

#include <thread>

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
constexpr int readChunkBytes = 1024;
} // namespace

juce::String updateRequestAddress (const Settings& settings, const std::string& serverAddress)
{
    const std::string address = serverAddress + requestPath + intToStdString (settings.productType) + "/" + platformWord
                                + "/" + settings.version + "/" + newRequestIdentifier();
    return juce::String::fromUTF8 (address.c_str());
}

std::string newRequestIdentifier() { return md5Hex (juce::Uuid().toString().toStdString()); }

std::optional<std::string> fetchReply (const juce::URL& url, const ReplyLimits& limits)
{
    juce::WebInputStream stream (url, false);
    stream.withConnectionTimeout (limits.totalMs).withNumRedirectsToFollow (maxRedirects);

    // The framework bounds the connection but not a reply that trickles in: the reading runs
    // on a thread of its own, and the stream is cancelled when the deadline passes.
    std::string body;
    bool complete = false;
    juce::WaitableEvent finished;

    std::thread reader (
        [&]
        {
            // Nothing thrown here may end the host: a failure is just a reply that never came.
            try
            {
                if (stream.connect (nullptr))
                {
                    char buffer[readChunkBytes];

                    while (body.size() <= limits.maxBytes)
                    {
                        const int bytesRead = stream.read (buffer, readChunkBytes);
                        if (bytesRead <= 0)
                            break;

                        body.append (buffer, static_cast<std::size_t> (bytesRead));
                    }

                    complete = body.size() <= limits.maxBytes && !stream.isError();
                }
            }
            catch (...)
            {
                complete = false;
            }

            finished.signal();
        });

    const bool inTime = finished.wait (static_cast<double> (limits.totalMs));
    if (!inTime)
        stream.cancel();

    reader.join();

    if (!inTime || !complete)
        return std::nullopt;

    return juce::String::createStringFromData (body.data(), static_cast<int> (body.size())).toStdString();
}

void checkForUpdate (const Settings& settings)
{
    const juce::URL url (updateRequestAddress (settings, updateServerAddress()));

    try
    {
        const auto reply = fetchReply (url);
        if (!reply || reply->find ("404") != std::string::npos)
            return;

        const auto fields = splitUpdateReply (*reply);
        if (!fields || !offersUpdate (*fields))
            return;

        if (const auto address = downloadAddressFor (downloadSiteAddress(), fields->downloadPath))
            offerDownload (*address);
    }
    catch (...)
    {
        // No failure of the check is ever shown: the editor opens as usual.
    }
}
