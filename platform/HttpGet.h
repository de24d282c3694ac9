#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>

namespace platform
{
/** One HTTP GET of a whole, bounded reply body, whose waiting another thread can end at once.
    The framework's own web stream waits in steps of up to a second that nothing can cut
    short, too long for a window that is being closed. */
class HttpGet
{
public:
    struct Limits
    {
        /** For the connection, the redirects and the whole body together. */
        int totalMs = 10000;
        std::size_t maxBytes = 16 * 1024;
        int maxRedirects = 5;
    };

    HttpGet();
    ~HttpGet();

    /** The whole body, or nothing when the address is not an http or https one, no connection
        comes about, a redirect names another scheme than the address's own, the body is larger
        than the limit or has not fully arrived by the deadline, or the get was cancelled. The
        status code is not looked at. Blocks the calling thread for at most about the deadline. */
    std::optional<std::string> fetch (const std::string& url, const Limits& limits);

    /** Ends a fetch that runs on another thread within moments; a fetch started later gives
        nothing. Any thread. */
    void cancel();

private:
    std::mutex lock;
    bool cancelled = false;
    /** The running fetch's transfer set, while there is one. */
    void* running = nullptr;

    HttpGet (const HttpGet&) = delete;
    HttpGet& operator= (const HttpGet&) = delete;
};
} // namespace platform
