#include <gtest/gtest.h>

#include "CaseName.h"

#include <regex>
#include <set>

#include "EditorHarness.h"
#include "LoopbackHttpServer.h"
#include "ScopedUpdateServer.h"
#include "TemporaryHome.h"
#include "editor/UpdateChecker.h"
#include "editor/UpdateRequest.h"

namespace
{
constexpr const char* replyWithoutOffer = "x:1,y:false,z:/p";

TEST (UpdateRequest, NamesProductTypePlatformVersionAndAFreshIdentifier)
{
    LoopbackHttpServer server ({ 200, replyWithoutOffer });
    const ScopedUpdateServer pointedAtServer (server.baseAddress());
    Settings settings;

    checkForUpdate (settings);
    checkForUpdate (settings);

    const auto paths = server.requestPaths();
    ASSERT_EQ (paths.size(), 2u);
    const std::regex expected ("/Plugin/geraettypId/54/Linux/1\\.2\\.0/[0-9a-f]{32}");
    EXPECT_TRUE (std::regex_match (paths[0], expected)) << paths[0];
    EXPECT_TRUE (std::regex_match (paths[1], expected)) << paths[1];
    EXPECT_NE (paths[0], paths[1]);
}

TEST (UpdateRequest, IdentifiersDoNotRepeat)
{
    std::set<std::string> identifiers;
    for (int i = 0; i < 1000; ++i)
        identifiers.insert (newRequestIdentifier());

    EXPECT_EQ (identifiers.size(), 1000u);
}

struct FetchCase
{
    const char* name;
    LoopbackHttpServer::Reply reply;
    bool arrives;

    friend void PrintTo (const FetchCase& c, std::ostream* os) { *os << c.name; }
};

class ReplyFetch : public testing::TestWithParam<FetchCase>
{
};

// Short enough to keep the trickle case quick; the same code runs with 10 s in the product.
constexpr ReplyLimits testLimits { 1500, 16 * 1024 };

TEST_P (ReplyFetch, ReadsAWholeBoundedReplyOrNothing)
{
    const auto& c = GetParam();
    LoopbackHttpServer server (c.reply);
    const auto started = juce::Time::getMillisecondCounter();

    const auto reply = fetchReply (juce::URL (server.baseAddress() + "/Plugin"), testLimits);

    EXPECT_LT (juce::Time::getMillisecondCounter() - started, static_cast<juce::uint32> (testLimits.totalMs + 2000));
    ASSERT_EQ (reply.has_value(), c.arrives);
    if (c.arrives)
        EXPECT_EQ (*reply, c.reply.body);
}

INSTANTIATE_TEST_SUITE_P (
    Replies, ReplyFetch,
    testing::Values (FetchCase { "Body", { 200, "a:b,c:true,d:/x/y.zip" }, true },
                     FetchCase { "StatusIsNotLookedAt", { 404, "Not Found" }, true },
                     FetchCase { "Empty", { 200, "" }, true },
                     FetchCase { "ExactlyTheLimit", { 200, std::string (16 * 1024, 'x') }, true },
                     FetchCase { "OneByteOverTheLimit", { 200, std::string (16 * 1024 + 1, 'x') }, false },
                     FetchCase { "Oversized", { 200, std::string (4 * 1024 * 1024, 'x') }, false },
                     FetchCase { "Trickle", { 200, "", 50 }, false }),
    CaseName());

TEST (ReplyFetch, RefusedConnectionGivesNothingAtOnce)
{
    const ClosedLoopbackPort port;
    const auto started = juce::Time::getMillisecondCounter();

    EXPECT_FALSE (fetchReply (juce::URL (port.baseAddress() + "/Plugin")).has_value());
    EXPECT_LT (juce::Time::getMillisecondCounter() - started, 5000u);
}

TEST (ReplyFetch, TheDeadlineCoversTheWholeReply)
{
    LoopbackHttpServer server ({ 200, "", 50 });
    const auto started = juce::Time::getMillisecondCounter();

    EXPECT_FALSE (fetchReply (juce::URL (server.baseAddress() + "/Plugin")).has_value());

    const auto elapsed = juce::Time::getMillisecondCounter() - started;
    EXPECT_GE (elapsed, 9000u);
    EXPECT_LT (elapsed, 13000u);
}

class EditorUpdateCheck : public testing::Test
{
protected:
    EditorUpdateCheck() { home.updateStateFile().deleteFile(); }

    TemporaryHome home;
    LoopbackHttpServer server { { 200, replyWithoutOffer } };
    ScopedUpdateServer pointedAtServer { server.baseAddress() };
};

TEST_F (EditorUpdateCheck, TheFirstEditorOfTheDayAsksAndLaterOnesDoNot)
{
    {
        EditorHarness harness;
        harness.open();
    }
    EXPECT_EQ (server.requestCount(), 1);

    const auto now = juce::Time::getCurrentTime();
    EXPECT_EQ (home.updateStateFile().loadFileAsString(),
               juce::String (now.getDayOfYear()) + ":::" + juce::String (now.getYear() - 1900));

    EditorHarness harness;
    harness.open();
    EXPECT_EQ (server.requestCount(), 1);
}

TEST_F (EditorUpdateCheck, WithoutSharedStateNothingIsCheckedOrWritten)
{
    Settings settings;
    UpdateChecker (nullptr, &settings).run();

    EXPECT_EQ (server.requestCount(), 0);
    EXPECT_FALSE (home.updateStateFile().exists());
}

TEST (EditorUpdateCheckWithoutServer, TheEditorOpensSilentlyWellWithinTheTimeOut)
{
    TemporaryHome home;
    home.updateStateFile().deleteFile();
    const ClosedLoopbackPort port;
    const ScopedUpdateServer pointedAtNothing (port.baseAddress());
    const auto started = juce::Time::getMillisecondCounter();

    EditorHarness harness;
    auto& editor = harness.open();

    EXPECT_LT (juce::Time::getMillisecondCounter() - started, 10000u);
    EXPECT_GT (editor.getNumChildComponents(), 0);
    EXPECT_TRUE (home.updateStateFile().existsAsFile());
}
} // namespace
