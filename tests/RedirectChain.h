#pragma once

#include <memory>
#include <string>
#include <vector>

#include "LoopbackHttpServer.h"

/** Loopback servers that pass a request on, one redirect each, to a last server that answers
    with a reply of the test's own. Each redirect names the next server with a scheme of the
    test's choice, whatever the servers themselves speak (plain HTTP). */
class RedirectChain
{
public:
    /** One redirect for each scheme, in this order. */
    RedirectChain (const std::vector<std::string>& schemes, LoopbackHttpServer::Reply lastReply)
    {
        servers.push_back (std::make_unique<LoopbackHttpServer> (std::move (lastReply)));

        for (auto scheme = schemes.rbegin(); scheme != schemes.rend(); ++scheme)
        {
            const auto next = servers.back()->baseAddress();
            LoopbackHttpServer::Reply redirect { 302, "" };
            redirect.location = *scheme + next.substr (next.find ("://")) + "/next";
            servers.push_back (std::make_unique<LoopbackHttpServer> (std::move (redirect)));
        }
    }

    /** The address of the server that redirects first. */
    std::string firstAddress() const { return servers.back()->baseAddress(); }

    const LoopbackHttpServer& last() const { return *servers.front(); }

private:
    /** The last server first. */
    std::vector<std::unique_ptr<LoopbackHttpServer>> servers;
};
