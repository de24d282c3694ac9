#include <gtest/gtest.h>

#include "CaseName.h"

#include <sched.h>
#include <string>
#include <sys/mount.h>

#include "ChildWithinTimeLimit.h"
#include "LoopbackHttpServer.h"
#include "LoopbackTlsServer.h"
#include "platform/HttpGet.h"

namespace
{
constexpr const char* noNamespace = "no mount namespace of its own";
constexpr const char* trustedFolder = "/etc/ssl/certs";

struct TlsRedirectCase
{
    const char* name;
    bool toPlainHttp;
    const char* outcome;

    friend void PrintTo (const TlsRedirectCase& c, std::ostream* os) { *os << c.name; }
};

class RedirectFromHttps : public testing::TestWithParam<TlsRedirectCase>
{
};

/** Makes the certificate the only one that this process's own mount namespace trusts, so that
    curl verifies a loopback server as it verifies the update server, with its usual checks. */
bool trustOnly (const LoopbackCertificate& certificate)
{
    return unshare (CLONE_NEWNS) == 0 && mount (nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
           && mount ("ambrivox-trusted", trustedFolder, "tmpfs", 0, nullptr) == 0
           && certificate.writeAsTrustedInto (trustedFolder);
}

std::string fetchThroughARedirect (bool toPlainHttp)
{
    const LoopbackCertificate certificate;
    if (!trustOnly (certificate))
        return noNamespace;

    LoopbackHttpServer plain ({ 200, "plain reply" });
    LoopbackTlsServer secure (certificate, { 200, "secure reply" });
    LoopbackHttpServer::Reply redirect { 302, "" };
    redirect.location = (toPlainHttp ? plain.baseAddress() : secure.baseAddress()) + "/next";
    LoopbackTlsServer updateServer (certificate, redirect);

    const auto body = platform::HttpGet().fetch (updateServer.baseAddress() + "/Plugin", { 5000, 1024, 5 });

    return body.value_or ("nothing") + ", plain server connections: " + std::to_string (plain.connectionCount());
}

// An https request never goes on in plain text, where anyone on the way could answer it.
TEST_P (RedirectFromHttps, GoesOnlyToHttps)
{
    const auto& c = GetParam();
    const auto outcome =
        runInChildWithin (std::chrono::seconds (30), [&] { return fetchThroughARedirect (c.toPlainHttp); });

    if (outcome == noNamespace)
        GTEST_SKIP() << "needs a mount namespace (root)";

    EXPECT_EQ (outcome, std::optional<std::string> (c.outcome));
}

INSTANTIATE_TEST_SUITE_P (
    Redirects, RedirectFromHttps,
    testing::Values (TlsRedirectCase { "HttpsOnAnotherPort", false, "secure reply, plain server connections: 0" },
                     TlsRedirectCase { "PlainHttp", true, "nothing, plain server connections: 0" }),
    CaseName());
} // namespace
