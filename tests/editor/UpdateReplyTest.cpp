/*
 * Tests the parsing of the update server's reply and the building of a download address from it.
 * splitUpdateReply cuts the reply into two fields and a download path, or returns nothing when it
 * cannot. offersUpdate decides from those fields whether an update is offered. downloadAddressFor
 * appends a path to a bare https site and refuses any path or site outside a narrow form.
 */
#include <gtest/gtest.h>

#include "CaseName.h"

#include "editor/UpdateReply.h"

namespace
{
struct SplitCase
{
    const char* name;
    const char* reply;
    bool splits;
    const char* firstField;
    const char* secondField;
    const char* downloadPath;
    bool offers;

    friend void PrintTo (const SplitCase& c, std::ostream* os) { *os << c.name; }
};

class UpdateReplySplit : public testing::TestWithParam<SplitCase>
{
};

TEST_P (UpdateReplySplit, GivesTheFieldsAndTheOffer)
{
    const auto& c = GetParam();
    const auto fields = splitUpdateReply (c.reply);

    // ASSERT, so the fields are only read when splitting succeeded.
    ASSERT_EQ (fields.has_value(), c.splits);
    if (!c.splits)
        return;

    EXPECT_EQ (fields->firstField, c.firstField);
    EXPECT_EQ (fields->secondField, c.secondField);
    EXPECT_EQ (fields->downloadPath, c.downloadPath);
    EXPECT_EQ (offersUpdate (*fields), c.offers);
}

INSTANTIATE_TEST_SUITE_P (
    Replies, UpdateReplySplit,
    testing::Values (
        SplitCase { "Offer", "a:b,c:true,d:/x/y.zip", true, ":b,", ":true,", "/x/y.zip", true },
        // The second field is as long as the position of the first comma of its rest, seven
        // characters, so it takes in the text behind that comma.
        SplitCase { "FieldReachesPastItsComma", "x:1,abcde:0,true:/p", true, ":1,", ":0,true", "/p", true },
        SplitCase { "NoOffer", "x:1,y:false,z:/p", true, ":1,", ":false,", "/p", false },
        SplitCase { "NoColon", "abc", false, "", "", "", false }, SplitCase { "Empty", "", false, "", "", "", false },
        SplitCase { "NoColonInTheRest", "a:b,ctrue", false, "", "", "", false },
        SplitCase { "NoCommaAtAll", "a:true", true, ":true", ":true", "true", true },
        SplitCase { "PathStopsTwoBeforeTheLastQuote", "a:b,c:true,x:/a/b/c1\"", true, ":b,", ":true,", "/a/b/c", true },
        SplitCase { "QuoteRightBehindTheColonStartsThePath", "a:b,c:true,x:\"/p/q1\"", true, ":b,", ":true,", "\"/p/q",
                    true },
        SplitCase { "LastQuoteTwoBehindTheColonGivesAnEmptyPath", "a:b,c:true,x:a\"", true, ":b,", ":true,", "", true },
        SplitCase { "QuoteBeforeTheColonRunsToTheEnd", "a:b,c:true,\"x:/p", true, ":b,", ":true,", "/p", true },
        SplitCase { "NoColonInTheThirdPartStartsAtItsBeginning", "a:b,c:true,/p", true, ":b,", ":true,", "/p", true }),
    CaseName());

// The download site every path case is checked against; an accepted address is this site followed
// directly by the path.
constexpr const char* site = "https://downloads.brekkon.example";

struct PathCase
{
    const char* name;
    const char* downloadPath;
    bool accepted;

    friend void PrintTo (const PathCase& c, std::ostream* os) { *os << c.name; }
};

class DownloadPathCheck : public testing::TestWithParam<PathCase>
{
};

TEST_P (DownloadPathCheck, KeepsTheAddressOnTheDownloadSite)
{
    // Returns nothing for a rejected path, so a path is either used whole or not at all.
    const auto address = downloadAddressFor (site, GetParam().downloadPath);

    ASSERT_EQ (address.has_value(), GetParam().accepted);
    if (GetParam().accepted)
        EXPECT_EQ (*address, std::string (site) + GetParam().downloadPath);
}

INSTANTIATE_TEST_SUITE_P (
    Paths, DownloadPathCheck,
    testing::Values (PathCase { "File", "/x/y.zip", true }, PathCase { "EveryAllowedCharacter", "/Az09-._~/%20", true },
                     PathCase { "EmptyOpensTheBareSite", "", true },
                     PathCase { "Semicolon", "/x;touch /tmp/ran", false },
                     PathCase { "CommandSubstitution", "/$(touch /tmp/ran)", false },
                     PathCase { "Backquotes", "/`touch /tmp/ran`", false }, PathCase { "Space", "/x y.zip", false },
                     PathCase { "DoubleQuote", "\"/p/q", false }, PathCase { "Newline", "/x\n/y", false },
                     PathCase { "Query", "/x?a=b", false },
                     PathCase { "OtherHostByUserInfo", "@evil.example/x.zip", false },
                     PathCase { "OtherHostByDomainSuffix", ".evil.example/x.zip", false },
                     PathCase { "PortOrScheme", ":8080/x.zip", false },
                     PathCase { "PlainHttpAddress", "http://evil.example/x.zip", false },
                     PathCase { "NoLeadingSlash", "x/y.zip", false }),
    CaseName());

TEST (DownloadAddress, TheSiteMustBeABareHttpsOrigin)
{
    // The site must be https, with no path and no trailing slash, and an empty site is rejected
    // too.
    EXPECT_FALSE (downloadAddressFor ("http://downloads.brekkon.example", "/x.zip"));
    EXPECT_FALSE (downloadAddressFor ("https://downloads.brekkon.example/files", "/x.zip"));
    EXPECT_FALSE (downloadAddressFor ("https://downloads.brekkon.example/", "/x.zip"));
    EXPECT_FALSE (downloadAddressFor ("", "/x.zip"));
}
} // namespace
