#include "HttpGet.h"

#include <curl/curl.h>
#include <dlfcn.h>
#include <mutex>

namespace platform
{
namespace
{
constexpr int pollIntervalMs = 1000;

struct Body
{
    std::string bytes;
    std::size_t maxBytes = 0;
    bool oversized = false;
};

// Stops the transfer as soon as the body would pass its limit.
std::size_t appendToBody (char* data, std::size_t size, std::size_t count, void* userData)
{
    auto& body = *static_cast<Body*> (userData);
    const auto length = size * count;

    if (length > body.maxBytes - body.bytes.size())
    {
        body.oversized = true;
        return 0;
    }

    body.bytes.append (data, length);
    return length;
}

// The name the framework's web stream gave itself, so that servers see the same request.
const std::string& userAgent()
{
    static const std::string name = std::string ("curl/") + curl_version_info (CURLVERSION_NOW)->version;
    return name;
}

// The scheme that the address names, when it is http or https; empty otherwise.
std::string webSchemeOf (const std::string& url)
{
    for (const std::string scheme : { "http", "https" })
        if (url.compare (0, scheme.size() + 3, scheme + "://") == 0)
            return scheme;

    return {};
}

// Every connection keeps the scheme of the address asked for: a get of an https address never
// goes on in plain text, nor in another protocol that curl speaks. curl holds its redirects to
// the protocols allowed here too, so a redirect to any other scheme ends the get without a
// connection to its target.
bool setOptions (CURL* easy, const std::string& url, const HttpGet::Limits& limits, Body& body)
{
    const auto scheme = webSchemeOf (url);
    return !scheme.empty() && curl_easy_setopt (easy, CURLOPT_PROTOCOLS_STR, scheme.c_str()) == CURLE_OK
           && curl_easy_setopt (easy, CURLOPT_URL, url.c_str()) == CURLE_OK
           && curl_easy_setopt (easy, CURLOPT_USERAGENT, userAgent().c_str()) == CURLE_OK
           && curl_easy_setopt (easy, CURLOPT_NOSIGNAL, 1L) == CURLE_OK
           && curl_easy_setopt (easy, CURLOPT_QUICK_EXIT, 1L) == CURLE_OK
           && curl_easy_setopt (easy, CURLOPT_TIMEOUT_MS, static_cast<long> (limits.totalMs)) == CURLE_OK
           && curl_easy_setopt (easy, CURLOPT_FOLLOWLOCATION, limits.maxRedirects > 0 ? 1L : 0L) == CURLE_OK
           && curl_easy_setopt (easy, CURLOPT_MAXREDIRS, static_cast<long> (limits.maxRedirects)) == CURLE_OK
           && curl_easy_setopt (easy, CURLOPT_WRITEFUNCTION, appendToBody) == CURLE_OK
           && curl_easy_setopt (easy, CURLOPT_WRITEDATA, &body) == CURLE_OK;
}

// A name lookup cannot be interrupted: curl runs it on a thread of its own, and by default a
// cancelled transfer waits for that thread, as long as an unanswered name server keeps it
// (ten seconds and more). With a quick exit curl leaves the lookup to end by itself instead.
// Its thread then runs curl's code after the get, perhaps after the host has unloaded the
// plug-in that loaded curl; curl therefore stays loaded until the process ends.
void keepCurlLoaded()
{
    static std::once_flag once;
    std::call_once (once,
                    []
                    {
                        Dl_info curl {};
                        if (dladdr (reinterpret_cast<void*> (&curl_easy_init), &curl) != 0 && curl.dli_fname != nullptr)
                            dlopen (curl.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
                    });
}
} // namespace

HttpGet::HttpGet()
{
    keepCurlLoaded();
    curl_global_init (CURL_GLOBAL_DEFAULT);
}

HttpGet::~HttpGet() { curl_global_cleanup(); }

void HttpGet::cancel()
{
    const std::lock_guard<std::mutex> guard (lock);
    cancelled = true;

    if (running != nullptr)
        curl_multi_wakeup (static_cast<CURLM*> (running));
}

std::optional<std::string> HttpGet::fetch (const std::string& url, const Limits& limits)
{
    Body body;
    body.maxBytes = limits.maxBytes;

    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();
    bool started = easy != nullptr && multi != nullptr && setOptions (easy, url, limits, body)
                   && curl_multi_add_handle (multi, easy) == CURLM_OK;

    if (started)
    {
        const std::lock_guard<std::mutex> guard (lock);
        started = !cancelled;
        if (started)
            running = multi;
    }

    // curl keeps its own deadline (CURLOPT_TIMEOUT_MS); the loop only waits for the sockets,
    // or for cancel, which wakes the wait at once.
    CURLcode result = CURLE_ABORTED_BY_CALLBACK;
    int stillRunning = started ? 1 : 0;

    while (stillRunning > 0)
    {
        if (curl_multi_perform (multi, &stillRunning) != CURLM_OK)
            break;

        if (stillRunning == 0)
        {
            int messagesLeft = 0;
            while (const CURLMsg* message = curl_multi_info_read (multi, &messagesLeft))
                if (message->msg == CURLMSG_DONE && message->easy_handle == easy)
                    result = message->data.result;
            break;
        }

        if (curl_multi_poll (multi, nullptr, 0, pollIntervalMs, nullptr) != CURLM_OK)
            break;

        const std::lock_guard<std::mutex> guard (lock);
        if (cancelled)
            break;
    }

    {
        const std::lock_guard<std::mutex> guard (lock);
        running = nullptr;
    }

    if (multi != nullptr && easy != nullptr)
        curl_multi_remove_handle (multi, easy);
    if (easy != nullptr)
        curl_easy_cleanup (easy);
    if (multi != nullptr)
        curl_multi_cleanup (multi);

    if (result != CURLE_OK || body.oversized)
        return std::nullopt;

    return std::move (body.bytes);
}
} // namespace platform
