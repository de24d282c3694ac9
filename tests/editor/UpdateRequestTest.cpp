#include <gtest/gtest.h>

#include "CaseName.h"

#include <chrono>
#include <regex>
#include <set>
#include <thread>

#include "EditorHarness.h"
#include "LoopbackHttpServer.h"
#include "MessageLoop.h"
#include "ProcessThreads.h"
#include "RedirectChain.h"
#include "ScopedUpdateServer.h"
#include "TemporaryHome.h"
#include "editor/PluginMouseListener.h"
#include "editor/UpdateChecker.h"
#include "editor/UpdateRequest.h"

namespace
{
constexpr const char* replyWithoutOffer = "x:1,y:false,z:/p";

/** Today as the state file holds the day of the last check. */
juce::String todayAsStored()
{
    const auto now = juce::Time::getCurrentTime();
    return juce::String (now.getDayOfYear()) + ":::" + juce::String (now.getYear() - 1900);
}

TEST (UpdateRequest, NamesProductTypePlatformVersionAndAFreshIdentifier)
{
    LoopbackHttpServer server ({ 200, replyWithoutOffer });
    const ScopedUpdateServer pointedAtServer (server.baseAddress());
    Settings settings;

    {
        const UpdateRequest first (settings), second (settings);
        ASSERT_TRUE (dispatchUntil ([&] { return first.hasEnded() && second.hasEnded(); }));
    }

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

class FetchedReply : public testing::TestWithParam<FetchCase>
{
};

// Short enough to keep the trickle case quick; the same code runs with 10 s in the product.
constexpr ReplyLimits testLimits { 1500, 16 * 1024 };

TEST_P (FetchedReply, ReadsAWholeBoundedReplyOrNothing)
{
    const auto& c = GetParam();
    LoopbackHttpServer server (c.reply);
    const auto started = juce::Time::getMillisecondCounter();

    const auto reply = ReplyFetch (testLimits).fetch (juce::URL (server.baseAddress() + "/Plugin"));

    EXPECT_LT (juce::Time::getMillisecondCounter() - started, static_cast<juce::uint32> (testLimits.totalMs + 2000));
    ASSERT_EQ (reply.has_value(), c.arrives);
    if (c.arrives)
        EXPECT_EQ (*reply, c.reply.body);
}

INSTANTIATE_TEST_SUITE_P (
    Replies, FetchedReply,
    testing::Values (FetchCase { "Body", { 200, "a:b,c:true,d:/x/y.zip" }, true },
                     FetchCase { "StatusIsNotLookedAt", { 404, "Not Found" }, true },
                     FetchCase { "Empty", { 200, "" }, true },
                     FetchCase { "ExactlyTheLimit", { 200, std::string (16 * 1024, 'x') }, true },
                     FetchCase { "OneByteOverTheLimit", { 200, std::string (16 * 1024 + 1, 'x') }, false },
                     FetchCase { "Oversized", { 200, std::string (4 * 1024 * 1024, 'x') }, false },
                     FetchCase { "Trickle", { 200, "", 50 }, false }),
    CaseName());

struct RedirectCase
{
    const char* name;
    /** The scheme each redirect names in turn; the request itself is plain HTTP. */
    std::vector<std::string> schemes;
    bool arrives;

    friend void PrintTo (const RedirectCase& c, std::ostream* os) { *os << c.name; }
};

class RedirectedReply : public testing::TestWithParam<RedirectCase>
{
};

// A redirect may not take the request to another scheme, not even to a stronger one: the
// last server, which listens for any scheme's connection, must not even be reached then.
TEST_P (RedirectedReply, ArrivesOnlyAlongRedirectsOfTheRequestsOwnScheme)
{
    const auto& c = GetParam();
    const RedirectChain chain (c.schemes, { 200, "from the last server" });

    const auto reply = ReplyFetch (testLimits).fetch (juce::URL (chain.firstAddress() + "/Plugin"));

    EXPECT_EQ (reply, c.arrives ? std::optional<std::string> ("from the last server") : std::nullopt);
    EXPECT_EQ (chain.last().connectionCount(), c.arrives ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P (
    Redirects, RedirectedReply,
    testing::Values (RedirectCase { "SameSchemeOnAnotherPort", { "http" }, true },
                     RedirectCase { "Https", { "https" }, false }, RedirectCase { "Ftp", { "ftp" }, false },
                     RedirectCase { "HttpsAtTheSecondRedirect", { "http", "https" }, false },
                     RedirectCase { "FiveRedirects", std::vector<std::string> (5, "http"), true },
                     RedirectCase { "SixRedirects", std::vector<std::string> (6, "http"), false }),
    CaseName());

TEST (ReplyFetch, RefusedConnectionGivesNothingAtOnce)
{
    const ClosedLoopbackPort port;
    const auto started = juce::Time::getMillisecondCounter();

    EXPECT_FALSE (ReplyFetch().fetch (juce::URL (port.baseAddress() + "/Plugin")).has_value());
    // Takes a millisecond; a fetch that waited for the refused connection would take its
    // whole deadline of 10 s.
    EXPECT_LT (juce::Time::getMillisecondCounter() - started, 3000u);
}

TEST (ReplyFetch, TheDeadlineCoversTheWholeReply)
{
    LoopbackHttpServer server ({ 200, "", 50 });
    const auto started = juce::Time::getMillisecondCounter();

    EXPECT_FALSE (ReplyFetch().fetch (juce::URL (server.baseAddress() + "/Plugin")).has_value());

    const auto elapsed = juce::Time::getMillisecondCounter() - started;
    EXPECT_GE (elapsed, 9000u);
    EXPECT_LT (elapsed, 13000u);
}

struct CancelCase
{
    const char* name;
    LoopbackHttpServer::Reply reply;

    friend void PrintTo (const CancelCase& c, std::ostream* os) { *os << c.name; }
};

class ReplyFetchCancel : public testing::TestWithParam<CancelCase>
{
};

// The framework's own reading cannot be interrupted; cancelling must still end the fetch at
// once, whatever the server does. The cancel comes as soon as the server has the request. It
// ends the fetch within a millisecond or two; the framework's stream waited in steps of up to
// a second that nothing cut short, and a cancel that is ignored waits out the deadline of 10 s.
TEST_P (ReplyFetchCancel, EndsTheFetchAtOnce)
{
    LoopbackHttpServer server (GetParam().reply);
    ReplyFetch fetch;
    std::optional<std::string> reply { "not yet" };
    std::thread fetching ([&] { reply = fetch.fetch (juce::URL (server.baseAddress() + "/Plugin")); });

    const bool requested = dispatchUntil ([&] { return server.requestCount() == 1; }, 30000);

    const auto cancelled = std::chrono::steady_clock::now();
    fetch.cancel();
    fetching.join();

    ASSERT_TRUE (requested);
    EXPECT_LT (
        std::chrono::duration_cast<std::chrono::milliseconds> (std::chrono::steady_clock::now() - cancelled).count(),
        300);
    EXPECT_FALSE (reply.has_value());
}

INSTANTIATE_TEST_SUITE_P (Servers, ReplyFetchCancel,
                          testing::Values (CancelCase { "Silent", { 200, "", 0, LoopbackHttpServer::Answer::never } },
                                           CancelCase { "Trickle", { 200, "", 50 } }),
                          CaseName());

class EditorUpdateCheck : public testing::Test
{
protected:
    EditorUpdateCheck() { home.updateStateFile().deleteFile(); }

    TemporaryHome home;
    LoopbackHttpServer server { { 200, replyWithoutOffer } };
    ScopedUpdateServer pointedAtServer { server.baseAddress() };
};

TEST_F (EditorUpdateCheck, WithoutSharedStateNothingIsCheckedOrWritten)
{
    Settings settings;
    UpdateChecker (nullptr, &settings).run();

    EXPECT_EQ (server.requestCount(), 0);
    EXPECT_FALSE (home.updateStateFile().exists());
}

/** The day's first check, with no check made yet today. Before it, an editor without a check
    has run, and the message loop with it, so that the threads the framework starts once and
    keeps (its timer thread) are in the baseline, as are those of the fixture's own members:
    any thread beyond it is the request's. */
class FirstCheckOfTheDay : public testing::Test
{
protected:
    void SetUp() override
    {
        EditorHarness().open();
        ASSERT_TRUE (dispatchPosted());
        threadsBefore = threadsOfThisProcess();
        home.updateStateFile().deleteFile();
    }

    TemporaryHome home;
    int threadsBefore = 0;
};

/** An update server whose port refuses every connection. */
class EditorUpdateCheckWithoutServer : public FirstCheckOfTheDay
{
protected:
    const ClosedLoopbackPort port;
    const ScopedUpdateServer pointedAtNothing { port.baseAddress() };
};

// The refused request ends on its own, with the editor still open, and whatever it posted has
// run before the box is looked for. That the editor does not wait for the request is shown by
// order against the silent server below.
TEST_F (EditorUpdateCheckWithoutServer, TheEditorOpensAndTheRefusedRequestEndsWithoutABox)
{
    EditorHarness harness;
    auto& editor = harness.open();

    EXPECT_GT (editor.getNumChildComponents(), 0);
    EXPECT_TRUE (home.updateStateFile().existsAsFile());
    ASSERT_TRUE (dispatchUntil ([&] { return threadsOfThisProcess() == threadsBefore; }) && dispatchPosted());
    EXPECT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr);
}

/** An update server that takes the request and holds its answer, as one behind a firewall
    that drops its replies; no test here lets it go. */
class SilentUpdateServer : public FirstCheckOfTheDay
{
protected:
    static std::chrono::milliseconds millisecondsSince (std::chrono::steady_clock::time_point start)
    {
        return std::chrono::duration_cast<std::chrono::milliseconds> (std::chrono::steady_clock::now() - start);
    }

    LoopbackHttpServer server { { 200, "", 0, LoopbackHttpServer::Answer::whenReleased } };
    ScopedUpdateServer pointedAtServer { server.baseAddress() };
};

// Ending a request takes a few milliseconds; a request left to run out waits for its
// deadline of 10 s.
constexpr std::chrono::milliseconds prompt { 3000 };

// The request is still waiting for its answer once the editor is open: opening did not wait
// for it, shown by order rather than by time.
TEST_F (SilentUpdateServer, TheEditorOpensAtOnceWithTheDayStoredBeforeTheRequest)
{
    EditorHarness harness;
    harness.open();

    EXPECT_EQ (home.updateStateFile().loadFileAsString(), todayAsStored());
    ASSERT_TRUE (dispatchUntil ([&] { return server.requestCount() == 1; }));
    EXPECT_TRUE (server.requestWaiting());
}

// A later editor's request would be held by the server, and its thread with it: no thread
// beyond the baseline runs once that editor is open and what it posted has run.
TEST_F (SilentUpdateServer, TheFirstEditorOfTheDayAsksAndLaterOnesDoNot)
{
    {
        EditorHarness harness;
        harness.open();
        ASSERT_TRUE (dispatchUntil ([&] { return server.requestCount() == 1; }));
    }
    EXPECT_EQ (home.updateStateFile().loadFileAsString(), todayAsStored());

    EditorHarness harness;
    harness.open();
    ASSERT_TRUE (dispatchPosted());

    EXPECT_EQ (threadsOfThisProcess(), threadsBefore);
    EXPECT_EQ (server.requestCount(), 1);
}

TEST_F (SilentUpdateServer, ClosingTheEditorEndsThePendingRequestPromptlyAndLeavesNoThread)
{
    EditorHarness harness;
    harness.open();
    ASSERT_TRUE (dispatchUntil ([&] { return server.requestCount() == 1; }));
    EXPECT_GT (threadsOfThisProcess(), threadsBefore);

    const auto closing = std::chrono::steady_clock::now();
    harness.close();

    EXPECT_LT (millisecondsSince (closing).count(), prompt.count());
    EXPECT_EQ (threadsOfThisProcess(), threadsBefore);
}

TEST_F (SilentUpdateServer, SearchForUpdateReturnsAtOnceAndEndsWithItsEditorsListener)
{
    EditorHarness harness;
    auto listener = std::make_unique<PluginMouseListener> (&harness.globalData, &harness.settings);

    PluginMouseListener::PopupMenuResult { listener.get() }(6);
    ASSERT_TRUE (dispatchUntil ([&] { return server.requestCount() == 1; }));
    EXPECT_TRUE (server.requestWaiting());

    const auto closing = std::chrono::steady_clock::now();
    listener.reset();

    EXPECT_LT (millisecondsSince (closing).count(), prompt.count());
    EXPECT_EQ (threadsOfThisProcess(), threadsBefore);
}
} // namespace
