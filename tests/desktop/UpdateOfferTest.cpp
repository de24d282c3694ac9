#include <gtest/gtest.h>

#include "CaseName.h"

#include <chrono>
#include <thread>

#include "LoopbackHttpServer.h"
#include "MessageLoop.h"
#include "OfferBoxAnswerer.h"
#include "ProcessThreads.h"
#include "RecordingOpener.h"
#include "RedirectChain.h"
#include "ScopedUpdateServer.h"
#include "TemporaryHome.h"
#include "editor/EditorHarness.h"
#include "editor/PluginMouseListener.h"
#include "editor/UpdateOffer.h"
#include "editor/UpdateRequest.h"
#include "processor/GlobalData.h"
#include "processor/Settings.h"

namespace
{
constexpr const char* downloadSite = "https://downloads.brekkon.example";
constexpr const char* offerDescription =
    "Plug-in update available. Do you want to download the latest version of the plug-in?";

struct OfferCase
{
    const char* name;
    LoopbackHttpServer::Reply reply;
    /** The path opened after OK, or nullptr when no box may appear. */
    const char* openedPath;

    friend void PrintTo (const OfferCase& c, std::ostream* os) { *os << c.name; }
};

class UpdateOffer : public testing::TestWithParam<OfferCase>
{
};

/** Runs the message loop until no box waits for its answer any more and what the answer set
    off has run: the pressed button's click and the box's callback both come as messages. */
bool waitUntilNoBoxWaits()
{
    return dispatchUntil ([] { return juce::Component::getCurrentlyModalComponent() == nullptr; }) && dispatchPosted();
}

/** Runs the message loop until the request has ended and what it posted has been shown and
    answered. The request posts its offer before it ends, so the box is up once the messages
    posted until then have been handled. */
bool waitUntilAnswered (const UpdateRequest& request)
{
    return dispatchUntil ([&] { return request.hasEnded(); }) && dispatchPosted() && waitUntilNoBoxWaits();
}

TEST_P (UpdateOffer, AsksOnlyWhenOfferedAndOpensOnlyTheDownloadSite)
{
    const auto& c = GetParam();
    const TemporaryHome home;
    RecordingOpener opener (home.folder());
    LoopbackHttpServer server (c.reply);
    const ScopedUpdateServer pointedAtServer (server.baseAddress());
    OfferBoxAnswerer user ("OK");
    const Settings settings;
    const UpdateRequest request (settings);

    ASSERT_TRUE (waitUntilAnswered (request));

    EXPECT_EQ (server.requestCount(), 1);
    if (c.openedPath == nullptr)
    {
        EXPECT_EQ (user.boxesAnswered, 0);
        EXPECT_TRUE (opener.nothingOpened());
        return;
    }

    EXPECT_EQ (user.boxesAnswered, 1);
    EXPECT_EQ (user.description, offerDescription);
    EXPECT_EQ (user.icon, juce::MessageBoxIconType::QuestionIcon);
    EXPECT_EQ (user.buttonTexts, juce::StringArray ("OK", "Cancel"));
    EXPECT_EQ (opener.waitForRecord(), "1\n" + juce::String (downloadSite) + c.openedPath);
}

INSTANTIATE_TEST_SUITE_P (
    Replies, UpdateOffer,
    testing::Values (OfferCase { "Offer", { 200, "a:b,c:true,d:/x/y.zip" }, "/x/y.zip" },
                     OfferCase { "FieldReachingPastItsComma", { 200, "x:1,abcde:0,true:/p" }, "/p" },
                     OfferCase { "EmptyPathOpensTheBareSite", { 200, "a:b,c:true,x:a\"" }, "" },
                     OfferCase { "NoOffer", { 200, "x:1,y:false,z:/p" }, nullptr },
                     OfferCase { "NoColon", { 200, "abc" }, nullptr }, OfferCase { "EmptyReply", { 200, "" }, nullptr },
                     OfferCase { "FourOhFourInThePath", { 200, "a:b,c:true,d:/x/v1404.zip" }, nullptr },
                     OfferCase { "FourOhFourInTheFirstField", { 200, "a:40404,c:true,d:/x.zip" }, nullptr },
                     OfferCase { "NotFoundPage", { 404, "<h1>404 Not Found</h1>" }, nullptr },
                     OfferCase { "Oversized", { 200, "a:b,c:true,d:/x.zip" + std::string (20000, ' ') }, nullptr },
                     OfferCase { "PathWithSemicolon", { 200, "a:b,c:true,d:/x;touch /tmp/ran" }, nullptr },
                     OfferCase { "PathWithCommandSubstitution", { 200, "a:b,c:true,d:/$(touch /tmp/ran)" }, nullptr },
                     OfferCase { "PathWithSpace", { 200, "a:b,c:true,d:/x y.zip" }, nullptr },
                     OfferCase { "PathToAnotherHost", { 200, "a:b,c:true,d:@evil.example/x.zip" }, nullptr },
                     OfferCase { "PlainHttpAddress", { 200, "a:b,c:true,d:http://evil.example/x.zip" }, nullptr }),
    CaseName());

struct RedirectCase
{
    const char* name;
    /** The scheme the update server's redirect names; the request itself is plain HTTP. */
    const char* scheme;
    bool offered;

    friend void PrintTo (const RedirectCase& c, std::ostream* os) { *os << c.name; }
};

class RedirectedUpdateServer : public testing::TestWithParam<RedirectCase>
{
};

TEST_P (RedirectedUpdateServer, OffersOnlyWhatARedirectOfTheRequestsOwnSchemeLeadsTo)
{
    const auto& c = GetParam();
    const TemporaryHome home;
    RecordingOpener opener (home.folder());
    const RedirectChain chain ({ c.scheme }, { 200, "a:b,c:true,d:/x/y.zip" });
    const ScopedUpdateServer pointedAtServer (chain.firstAddress());
    OfferBoxAnswerer user ("OK");
    const Settings settings;
    const UpdateRequest request (settings, { 1500, 16 * 1024 });

    ASSERT_TRUE (waitUntilAnswered (request));

    EXPECT_EQ (chain.last().connectionCount(), c.offered ? 1 : 0);
    EXPECT_EQ (user.boxesAnswered, c.offered ? 1 : 0);
    if (c.offered)
        EXPECT_EQ (opener.waitForRecord(), "1\nhttps://downloads.brekkon.example/x/y.zip");
    else
        EXPECT_TRUE (opener.nothingOpened());
}

INSTANTIATE_TEST_SUITE_P (Redirects, RedirectedUpdateServer,
                          testing::Values (RedirectCase { "SameSchemeOnAnotherPort", "http", true },
                                           RedirectCase { "Https", "https", false },
                                           RedirectCase { "Ftp", "ftp", false }),
                          CaseName());

TEST (UpdateOfferAnswers, CancelOpensNothing)
{
    const TemporaryHome home;
    RecordingOpener opener (home.folder());
    LoopbackHttpServer server ({ 200, "a:b,c:true,d:/x/y.zip" });
    const ScopedUpdateServer pointedAtServer (server.baseAddress());
    OfferBoxAnswerer user ("Cancel");
    const Settings settings;
    const UpdateRequest request (settings);

    ASSERT_TRUE (waitUntilAnswered (request));

    EXPECT_EQ (user.boxesAnswered, 1);
    EXPECT_TRUE (opener.nothingOpened());
}

struct AnswerCase
{
    const char* button;
    bool opens;
};

// The box returns at once and acts on the answer when it comes.
TEST (UpdateOfferAnswers, TheBoxAsksAndActsOnTheAnswerLater)
{
    for (const auto& c : { AnswerCase { "OK", true }, AnswerCase { "Cancel", false } })
    {
        const TemporaryHome home;
        RecordingOpener opener (home.folder());
        OfferBoxAnswerer user (c.button);

        offerDownload ("https://downloads.brekkon.example/x.zip");
        EXPECT_EQ (user.boxesAnswered, 0);
        ASSERT_TRUE (waitUntilNoBoxWaits());

        EXPECT_EQ (user.boxesAnswered, 1) << c.button;
        EXPECT_EQ (user.description, offerDescription);
        EXPECT_EQ (user.buttonTexts, juce::StringArray ("OK", "Cancel"));

        if (c.opens)
            EXPECT_EQ (opener.waitForRecord(), "1\nhttps://downloads.brekkon.example/x.zip");
        else
            EXPECT_TRUE (opener.nothingOpened());
    }
}

/** The menu's "Search for Update" against a server of the test's own. */
class SearchForUpdate : public testing::Test
{
protected:
    /** Chooses "Search for Update" against a server that answers with the reply, and waits
        until the request has ended and what it posted has been shown and answered. The
        listener keeps its request to itself, but the request runs on a thread of its own
        that ends once any offer is posted: the request has ended when this process runs no
        more threads than before it (the answerer's timer thread is started by then). */
    void choose (const std::string& reply)
    {
        LoopbackHttpServer server ({ 200, reply });
        const ScopedUpdateServer pointedAtServer (server.baseAddress());
        PluginMouseListener listener (&globalData, &settings);
        ASSERT_TRUE (dispatchPosted());
        const int threadsBefore = threadsOfThisProcess();

        PluginMouseListener::PopupMenuResult { &listener }(6);
        EXPECT_TRUE (dispatchUntil ([&] { return threadsOfThisProcess() == threadsBefore; }) && dispatchPosted()
                     && waitUntilNoBoxWaits());
        requests = server.requestCount();
    }

    const TemporaryHome home; // its state file says a check was made today
    RecordingOpener opener { home.folder() };
    OfferBoxAnswerer user { "OK" };
    Settings settings;
    GlobalData globalData { &settings };
    int requests = 0;
};

TEST_F (SearchForUpdate, AsksTheServerAtOnceWhateverTheDailyGateSays)
{
    choose ("a:b,c:true,d:/x/y.zip");

    EXPECT_EQ (requests, 1);
    EXPECT_EQ (user.boxesAnswered, 1);
    EXPECT_EQ (opener.waitForRecord(), "1\nhttps://downloads.brekkon.example/x/y.zip");
    EXPECT_EQ (home.updateStateFile().loadFileAsString(), "365:::9999");
}

TEST_F (SearchForUpdate, ShowsNoBoxWhenNothingIsOffered)
{
    choose ("x:1,y:false,z:/p");

    EXPECT_EQ (requests, 1);
    EXPECT_EQ (user.boxesAnswered, 0);
    EXPECT_TRUE (opener.nothingOpened());
}

/** Drags with the left button from one point of a window on the desktop to another, in small
    steps, the way the window system reports it. */
void dragOnDesktop (juce::Component& window, juce::Point<int> from, juce::Point<int> to)
{
    auto* peer = window.getPeer();
    ASSERT_NE (peer, nullptr);
    const juce::ModifierKeys left { juce::ModifierKeys::leftButtonModifier };
    const auto send = [peer] (juce::Point<int> at, juce::ModifierKeys buttons)
    {
        juce::ModifierKeys::currentModifiers = buttons;
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at.toFloat(), buttons,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                juce::Time::currentTimeMillis());
    };

    constexpr int steps = 10;
    for (int step = 0; step <= steps; ++step)
        send (from + juce::Point<int> ((to.x - from.x) * step / steps, (to.y - from.y) * step / steps), left);
    send (to, {});
}

constexpr const char* offeringReply = "a:b,c:true,d:/x/y.zip";

/** An editor of the day's first check, on the desktop, against a server of the test's own. */
class EditorAskingForUpdate : public testing::Test
{
protected:
    EditorAskingForUpdate() { home.updateStateFile().deleteFile(); }

    PluginEditor& openOnDesktop()
    {
        harness.globalData.guiSize = 0.0f;
        auto& editor = harness.open();
        editor.addToDesktop (0);
        editor.setVisible (true);
        return editor;
    }

    const TemporaryHome home;
    RecordingOpener opener { home.folder() };
    OfferBoxAnswerer user { "OK" };
    EditorHarness harness;
};

// The server holds its answer until the editor has opened and a knob has moved, so the test
// shows by order, not by time, that neither waited for the request.
TEST_F (EditorAskingForUpdate, TheEditorRespondsWhileTheServerWaitsAndTheOfferComesWithItsLateAnswer)
{
    LoopbackHttpServer server ({ 200, offeringReply, 0, LoopbackHttpServer::Answer::whenReleased });
    const ScopedUpdateServer pointedAtServer (server.baseAddress());

    auto& editor = openOnDesktop();
    auto& knob = *knobsOf (editor).front();
    const auto centre = knob.getBounds().getCentre();
    ASSERT_EQ (editor.getComponentAt (centre), &knob);
    auto& input = *harness.processor.parameters.getParameter ("input");
    const auto valueBefore = input.getValue();
    dragOnDesktop (editor, centre, centre + juce::Point<int> (0, 60));

    EXPECT_LT (input.getValue(), valueBefore);
    ASSERT_TRUE (dispatchUntil ([&] { return server.requestCount() == 1; }));
    EXPECT_TRUE (server.requestWaiting());
    EXPECT_EQ (user.boxesAnswered, 0);

    server.release();
    EXPECT_TRUE (dispatchUntil ([&] { return user.boxesAnswered == 1; }, LoopbackHttpServer::releaseLimitMs)
                 && waitUntilNoBoxWaits());
    EXPECT_EQ (opener.waitForRecord(), "1\nhttps://downloads.brekkon.example/x/y.zip");
}

// The answer is let go only once the editor has closed: a request that outlived its editor
// would still hold its connection then, take the answer and offer the download. Closing hangs
// up before the answer goes, so no answer can reach the request.
TEST_F (EditorAskingForUpdate, NoOfferAppearsOnceTheEditorThatAskedIsClosed)
{
    LoopbackHttpServer server ({ 200, offeringReply, 0, LoopbackHttpServer::Answer::whenReleased });
    const ScopedUpdateServer pointedAtServer (server.baseAddress());

    openOnDesktop();
    ASSERT_TRUE (dispatchUntil ([&] { return server.requestCount() == 1; }));
    harness.close();
    ASSERT_TRUE (dispatchUntil ([&] { return !server.requestWaiting(); }));
    server.release();
    ASSERT_TRUE (dispatchPosted() && waitUntilNoBoxWaits());

    EXPECT_EQ (user.boxesAnswered, 0);
    EXPECT_TRUE (opener.nothingOpened());
}

// The reply may arrive in the moment the editor closes: its offer, already on its way to the
// message thread, is dropped.
TEST (UpdateOfferAfterItsRequest, AnOfferStillOnItsWayWhenTheRequestGoesIsDropped)
{
    const TemporaryHome home;
    RecordingOpener opener (home.folder());
    OfferBoxAnswerer user ("OK");
    LoopbackHttpServer server ({ 200, offeringReply });
    const ScopedUpdateServer pointedAtServer (server.baseAddress());

    {
        const Settings settings;
        const UpdateRequest request (settings);
        // Without the message loop, which would show the offer; the limit only ends a failing wait.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds (30);
        while (!request.hasEnded() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
        ASSERT_TRUE (request.hasEnded());
    }
    ASSERT_TRUE (dispatchPosted() && waitUntilNoBoxWaits());

    EXPECT_EQ (user.boxesAnswered, 0);
    EXPECT_TRUE (opener.nothingOpened());
}
} // namespace
