// The main of every test executable: JUCE's message manager on this thread, and HOME pointed
// at a temporary folder so that no test reads or writes the real user's files.
#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include "TemporaryHome.h"

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);

    const TemporaryHome home;
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    return RUN_ALL_TESTS();
}
