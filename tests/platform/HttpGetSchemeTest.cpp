#include <gtest/gtest.h>

#include "CaseName.h"

#include <string>

#include "LoopbackHttpServer.h"
#include "platform/HttpGet.h"

namespace
{
struct SchemeCase
{
    const char* name;
    /** Put before "127.0.0.1:<port>/Plugin". */
    const char* prefix;
    bool arrives;

    friend void PrintTo (const SchemeCase& c, std::ostream* os) { *os << c.name; }
};

class RequestScheme : public testing::TestWithParam<SchemeCase>
{
};

// Only an http or https address is asked at all; the server, which listens for any scheme's
// connection, is not even reached otherwise.
TEST_P (RequestScheme, OnlyHttpAndHttpsAreFetched)
{
    const auto& c = GetParam();
    LoopbackHttpServer server ({ 200, "reply" });
    const auto address = server.baseAddress();

    const auto body =
        platform::HttpGet().fetch (c.prefix + address.substr (address.find ("://") + 3) + "/Plugin", { 1500, 1024, 5 });

    EXPECT_EQ (body, c.arrives ? std::optional<std::string> ("reply") : std::nullopt);
    EXPECT_EQ (server.connectionCount(), c.arrives ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P (Schemes, RequestScheme,
                          testing::Values (SchemeCase { "Http", "http://", true },
                                           SchemeCase { "Ftp", "ftp://", false }, SchemeCase { "NoScheme", "", false }),
                          CaseName());
} // namespace
