#include <gtest/gtest.h>

#include <vector>

#include "ClapTestHost.h"
#include "FolderNamedInBytes.h"
#include "TemporaryHome.h"
#include "TestFiles.h"

namespace
{
// A host on a system whose home is named in Latin-1 creates the plug-in there; the plug-in
// must come up, and read and write its settings under the home's own bytes.
TEST (ClapByteHome, StartsAndKeepsItsSettingsUnderTheHomesOwnBytes)
{
    TemporaryHome home;
    const auto root = home.folder().getFullPathName().toStdString();
    const auto latin1Home = makeFolderNamedInBytes (root, "h\xFCme");
    home.setVariable ("HOME", latin1Home);

    const auto runOneBlock = []
    {
        TestHost host;
        ClapInstance instance (host);
        ASSERT_TRUE (instance.activateAndStart (48000.0, 256));
        std::vector<float> left (256, 0.25f), right (256, 0.25f);
        EXPECT_EQ (instance.process ({ left.data(), right.data() }, 256), CLAP_PROCESS_CONTINUE);
    };

    // A home the product has never seen: the settings folders are made on the way.
    runOneBlock();
    const auto settingsFolder = latin1Home + "/.config/Ambrivox/0";
    EXPECT_TRUE (isFolderAt (settingsFolder));

    writeBytes (settingsFolder + "/GuiSettings.txt",
                "Size = 0.75;\nKnob Resolution = 3;\nFPS = 60;\nZeroPreset = 0;\nMonoMode = 1;\n");
    runOneBlock();

    // The load rewrites the file as it applies it, with the frame rate it had before.
    EXPECT_EQ (readBytes (settingsFolder + "/GuiSettings.txt"),
               "Size = 0.75;\nKnob Resolution = 3;\nFPS = 30;\nZeroPreset = 0;\nMonoMode = 0;\n");
    EXPECT_EQ (entryNamesIn (root), (std::vector<std::string> { ".config", "h\xFCme" }));
}
} // namespace
