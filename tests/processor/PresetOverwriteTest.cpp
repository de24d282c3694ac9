/*
 * Tests what happens when a preset save would replace a file that already exists. A save request
 * that finds the file opens a question box and is reported as saved at once, while the file keeps
 * its bytes until the answer comes. The answer goes to SafeCustomPreset_Callback, built from a
 * processor pointer and a path. Only result 1 rewrites the file, using the parameters as they are
 * at that moment and the path the callback was built with. The first tests call the callback
 * directly and need no display; the rest drive the real box on a desktop.
 */
#include "PresetFixture.h"

#include "TolerantXErrors.h"

namespace
{
// Not preset text at all, so any write over the file shows as a change from these exact bytes.
const std::string earlierBytes = "earlier preset\r\n";

class PresetOverwrite : public PresetFixture
{
protected:
    // Places the earlier bytes under the name first, so the save that follows finds the file
    // already there.
    juce::File existingPreset (const juce::String& name) const { return placeFile (name, earlierBytes); }

    // Looks for the exact PARAM element in the text the product writes, where a value is printed
    // with one decimal, as in "40.0".
    static bool holdsPreDelay (const juce::File& file, const char* value)
    {
        return bytesOf (file).find ("<PARAM id=\"pre-delay\" value=\"" + std::string (value) + "\"/>")
               != std::string::npos;
    }
};

// The answer's callback on its own, as the framework calls it once the box has closed.
using OverwriteCallback = PresetOverwrite;

TEST_F (OverwriteCallback, OnlyResultOneReplacesTheFile)
{
    // Each result other than 1 (closed, second button, none) gets a fresh file and must leave it
    // unchanged.
    for (const int result : { 0, 2, -1 })
    {
        const auto file = existingPreset ("Hall.fxb");
        PluginProcessor::SafeCustomPreset_Callback { &processor, pathOf (file) }(result);
        EXPECT_EQ (bytesOf (file), earlierBytes) << result;
    }

    const auto file = existingPreset ("Hall.fxb");
    // The new value makes the rewrite visible: the earlier bytes hold no PARAM element at all.
    setPlainValue ("pre-delay", 40.0f);
    PluginProcessor::SafeCustomPreset_Callback { &processor, pathOf (file) }(1);
    EXPECT_TRUE (holdsPreDelay (file, "40.0"));
    // The callback only writes; the saved report belongs to the request that opened the question,
    // as the desktop test shows.
    EXPECT_FALSE (shared.presetSaved);
}

TEST_F (OverwriteCallback, WritesTheFileAskedAboutWhateverIsRequestedLater)
{
    const auto hall = existingPreset ("Hall.fxb");
    const auto room = existingPreset ("Room.fxb");
    // The requested path now points at Room, yet the callback must write the Hall path it was
    // built with.
    shared.presetSavePath = pathOf (room);

    PluginProcessor::SafeCustomPreset_Callback { &processor, pathOf (hall) }(1);

    // Pre-delay was never changed here, so Hall holds the default 0.0 from the new write.
    EXPECT_TRUE (holdsPreDelay (hall, "0.0"));
    EXPECT_EQ (bytesOf (room), earlierBytes);
}

TEST_F (OverwriteCallback, DoesNothingOnceItsProcessorHasGone)
{
    const auto file = existingPreset ("Hall.fxb");
    // A second processor that the test owns, so it can be destroyed while its callback still
    // exists.
    auto closing = std::make_unique<PluginProcessor>();
    const PluginProcessor::SafeCustomPreset_Callback callback { closing.get(), pathOf (file) };

    closing.reset();
    // Invoked with result 1 after the processor is destroyed; the file must keep its earlier
    // bytes.
    callback (1);

    EXPECT_EQ (bytesOf (file), earlierBytes);
}

// The real box on a desktop. Without a display these are skipped here and run by the
// desktop test entry under a virtual X server.
class OverwriteQuestion : public PresetOverwrite
{
protected:
    void SetUp() override
    {
        tolerateXErrors();

        // With no primary display there is no desktop to open the box on.
        if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
            GTEST_SKIP() << "needs a desktop";
    }
};

TEST_F (OverwriteQuestion, AsksAndReportsTheSaveBeforeTheAnswer)
{
    const auto file = existingPreset ("Hall.fxb");
    save (file.getFullPathName());

    // Exactly one box, with this title and two buttons, opened by the save alone.
    const auto questions = openQuestions();
    ASSERT_EQ (questions.size(), 1u);
    EXPECT_EQ (questions[0]->getName(), "Preset already exists");
    EXPECT_EQ (questions[0]->getNumButtons(), 2);

    // Collects the texts of the TextButton children in child order, so the comparison also checks
    // that Ok comes first.
    juce::StringArray buttonTexts;
    for (auto* child : questions[0]->getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
            buttonTexts.add (button->getButtonText());
    EXPECT_EQ (buttonTexts, juce::StringArray ({ "Ok", "Cancel" }));

    // The save is already reported while the question is open, and the file is still untouched.
    EXPECT_TRUE (shared.presetSaved);
    EXPECT_EQ (bytesOf (file), earlierBytes);
}

// One way of closing the box: the name for the test, the action on the window, and whether the
// file should then hold the new values.
struct AnswerCase
{
    const char* name;
    std::function<void (juce::AlertWindow&)> give;
    bool replaces;
};

// Lets the test output name the case rather than dump the struct.
void PrintTo (const AnswerCase& testCase, std::ostream* out) { *out << testCase.name; }

class OverwriteAnswer : public OverwriteQuestion, public testing::WithParamInterface<AnswerCase>
{
};

// The parameters are changed while the question is open: "Ok" saves them as they are then.
TEST_P (OverwriteAnswer, ReplacesTheFileOnlyOnOk)
{
    const auto file = existingPreset ("Hall.fxb");
    save (file.getFullPathName());
    // Changed after the save request, while the question is open, so a replaced file shows the
    // values at answer time.
    setPlainValue ("pre-delay", 40.0f);

    ASSERT_EQ (openQuestions().size(), 1u);
    GetParam().give (*openQuestions()[0]);
    // Every answer, including closing without a button, removes the box.
    EXPECT_TRUE (openQuestions().empty());

    if (GetParam().replaces)
        EXPECT_TRUE (holdsPreDelay (file, "40.0"));
    else
        EXPECT_EQ (bytesOf (file), earlierBytes);

    // One entry only: no temporary file is left beside the preset whatever the answer.
    EXPECT_EQ (entriesInFolder(), 1);
}

INSTANTIATE_TEST_SUITE_P (
    Answers, OverwriteAnswer,
    testing::Values (AnswerCase { "ok", [] (juce::AlertWindow& question) { answer (question, "Ok"); }, true },
                     AnswerCase { "cancel", [] (juce::AlertWindow& question) { answer (question, "Cancel"); }, false },
                     AnswerCase { "closed_without_a_button", [] (juce::AlertWindow&) { closeOpenQuestions(); },
                                  false }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });

// Later save requests change the requested path while the first question is open; its "Ok"
// must still write the file it asked about and no other.
TEST_F (OverwriteQuestion, EachExistingFileGetsItsOwnQuestion)
{
    const auto hall = existingPreset ("Hall.fxb");
    const auto room = existingPreset ("Room.fxb");

    // Hall and Room exist and each gets a question; Plate is new and is written at once with the
    // default 0.0.
    save (hall.getFullPathName());
    save (room.getFullPathName());
    save (presetFile ("Plate.fxb").getFullPathName());
    ASSERT_EQ (openQuestions().size(), 2u);
    EXPECT_TRUE (holdsPreDelay (presetFile ("Plate.fxb"), "0.0"));

    setPlainValue ("pre-delay", 40.0f);
    // The first open question is Hall's; Ok writes Hall with 40.0 and leaves Room and Plate as
    // they were.
    answer (*openQuestions()[0], "Ok");

    EXPECT_TRUE (holdsPreDelay (hall, "40.0"));
    EXPECT_EQ (bytesOf (room), earlierBytes);
    EXPECT_TRUE (holdsPreDelay (presetFile ("Plate.fxb"), "0.0"));

    // The one question left is Room's; Cancel keeps its earlier bytes.
    answer (*openQuestions()[0], "Cancel");
    EXPECT_EQ (bytesOf (room), earlierBytes);
}

TEST_F (OverwriteQuestion, AnsweredAfterItsProcessorWentItDoesNothing)
{
    const auto file = existingPreset ("Hall.fxb");
    auto closing = std::make_unique<PluginProcessor>();

    // The request goes to the doomed processor's own data and one tick is run by hand, so the
    // question belongs to it rather than to the fixture's processor.
    closing->getGlobalData().requestPresetSave (pathOf (file));
    closing->timerCallback();
    ASSERT_EQ (openQuestions().size(), 1u);

    closing.reset();
    answer (*openQuestions()[0], "Ok");

    EXPECT_EQ (bytesOf (file), earlierBytes);
    EXPECT_EQ (entriesInFolder(), 1);
}
} // namespace
