#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

/** A small HTTP server on 127.0.0.1 with an ephemeral port, for as long as the object lives.
    Every request gets the same scripted reply. */
class LoopbackHttpServer
{
public:
    struct Reply
    {
        int status = 200;
        std::string body;
        /** When above 0, the body is announced as very long and sent one byte per interval,
            without end, until the client gives up. */
        int trickleIntervalMs = 0;
        /** How long the server holds the request before it answers; neverAnswers keeps every
            connection open without a byte in reply, as a server that hangs does. */
        int answerAfterMs = 0;
        /** When not empty, sent as the Location header, so that a 30x status redirects there. */
        std::string location {};
    };

    static constexpr int neverAnswers = -1;

    explicit LoopbackHttpServer (Reply replyToSend);
    ~LoopbackHttpServer();

    /** "http://127.0.0.1:<port>", without a trailing "/". */
    std::string baseAddress() const;

    int requestCount() const;

    /** Every connection accepted so far, whether or not a request came on it. */
    int connectionCount() const;

    /** The paths of every request so far, oldest first. */
    std::vector<std::string> requestPaths() const;

private:
    void serve();
    void answer (int connection);

    Reply reply;
    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping { false };
    std::atomic<int> connections { 0 };
    mutable std::mutex pathsLock;
    std::vector<std::string> paths;
    std::thread thread;
};

/** A port on 127.0.0.1 that is bound but never listens, so every connection to it is refused. */
class ClosedLoopbackPort
{
public:
    ClosedLoopbackPort();
    ~ClosedLoopbackPort();

    std::string baseAddress() const;

private:
    int socket = -1;
    int port = 0;
};
