#include <gtest/gtest.h>

#include "CaseName.h"

#include "LoopbackHttpServer.h"
#include "OfferBoxAnswerer.h"
#include "RecordingOpener.h"
#include "ScopedUpdateServer.h"
#include "TemporaryHome.h"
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

TEST_P (UpdateOffer, AsksOnlyWhenOfferedAndOpensOnlyTheDownloadSite)
{
    const auto& c = GetParam();
    const TemporaryHome home;
    RecordingOpener opener (home.folder());
    LoopbackHttpServer server (c.reply);
    const ScopedUpdateServer pointedAtServer (server.baseAddress());
    OfferBoxAnswerer user ("OK");

    checkForUpdate (Settings());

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

TEST (UpdateOfferAnswers, CancelOpensNothing)
{
    const TemporaryHome home;
    RecordingOpener opener (home.folder());
    LoopbackHttpServer server ({ 200, "a:b,c:true,d:/x/y.zip" });
    const ScopedUpdateServer pointedAtServer (server.baseAddress());
    OfferBoxAnswerer user ("Cancel");

    checkForUpdate (Settings());

    EXPECT_EQ (user.boxesAnswered, 1);
    EXPECT_TRUE (opener.nothingOpened());
}

struct AsyncAnswerCase
{
    const char* button;
    bool opens;
};

// Where the framework permits no modal loop, the same box is asked without one.
TEST (UpdateOfferAnswers, TheAsynchronousBoxAsksTheSameAndActsOnTheAnswer)
{
    for (const auto& c : { AsyncAnswerCase { "OK", true }, AsyncAnswerCase { "Cancel", false } })
    {
        const TemporaryHome home;
        RecordingOpener opener (home.folder());
        OfferBoxAnswerer user (c.button);

        offerDownloadAsync ("https://downloads.brekkon.example/x.zip");
        juce::MessageManager::getInstance()->runDispatchLoopUntil (500);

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
    void choose (const std::string& reply)
    {
        LoopbackHttpServer server ({ 200, reply });
        const ScopedUpdateServer pointedAtServer (server.baseAddress());
        PluginMouseListener listener (&globalData, &settings);

        PluginMouseListener::PopupMenuResult { &listener }(6);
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
} // namespace
