/*
 * Checks which bus layouts the processor accepts and what it starts with. A table of input and
 * output pairs accepts only mono to mono and stereo to stereo. By default the processor has one
 * stereo bus each way, named Input and Output.
 */
#include <gtest/gtest.h>

#include "processor/PluginProcessor.h"

namespace
{
using Set = juce::AudioChannelSet;

struct LayoutCase
{
    const char* name;
    Set input;
    Set output;
    bool supported;
};

TEST (BusLayouts, OnlyMonoToMonoAndStereoToStereo)
{
    // Mismatched widths, a disabled bus on either side and sets wider than stereo are all expected
    // to be refused.
    const LayoutCase cases[] = {
        { "mono to mono", Set::mono(), Set::mono(), true },
        { "stereo to stereo", Set::stereo(), Set::stereo(), true },
        { "mono to stereo", Set::mono(), Set::stereo(), false },
        { "stereo to mono", Set::stereo(), Set::mono(), false },
        { "disabled input to stereo", Set::disabled(), Set::stereo(), false },
        { "disabled input to mono", Set::disabled(), Set::mono(), false },
        { "stereo to disabled output", Set::stereo(), Set::disabled(), false },
        { "quadraphonic", Set::quadraphonic(), Set::quadraphonic(), false },
        { "5.1", Set::create5point1(), Set::create5point1(), false },
        { "LCR", Set::createLCR(), Set::createLCR(), false },
    };

    PluginProcessor processor;

    for (const auto& c : cases)
    {
        // Each layout has exactly one input bus and one output bus.
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.input);
        layout.outputBuses.add (c.output);
        // The case name goes into the failure message, since all cases run inside a single test.
        EXPECT_EQ (processor.checkBusesLayoutSupported (layout), c.supported) << c.name;
    }
}

TEST (BusLayouts, DefaultIsStereoWithNamedBuses)
{
    PluginProcessor processor;
    // ASSERT rather than EXPECT, because the getBus calls below would otherwise dereference a
    // missing bus.
    ASSERT_EQ (processor.getBusCount (true), 1);
    ASSERT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getBus (true, 0)->getCurrentLayout(), Set::stereo());
    EXPECT_EQ (processor.getBus (false, 0)->getCurrentLayout(), Set::stereo());
}
} // namespace
