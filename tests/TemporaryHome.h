#pragma once

#include <juce_core/juce_core.h>
#include <map>
#include <optional>
#include <string>

/** Points HOME and the XDG folders at a new folder for its lifetime, so no test ever reads or
    writes the real user's files; the previous values come back afterwards.

    The folder is empty but for an update-state file that makes the daily update check never
    due, so editors built under it, in this process or in a plug-in it hosts, send no request.
    Tests of the update check remove or replace that file.

    GSettings stays in memory for programs started meanwhile, so that none of them writes into
    the folder, perhaps after it is gone. Whatever is left in the folder goes with it. */
class TemporaryHome
{
public:
    /** Makes the folder in the temporary folder (TMPDIR). */
    TemporaryHome();

    /** Makes the folder in the given one instead: a test that hands the home to another user
        passes a folder that user can reach. */
    explicit TemporaryHome (const std::string& parentFolder);

    ~TemporaryHome();

    juce::File folder() const { return root; }
    juce::File configFolder() const { return root.getChildFile (".config"); }
    juce::File settingsFolder() const { return configFolder().getChildFile ("Ambrivox").getChildFile ("0"); }
    juce::File guiSettingsFile() const { return settingsFolder().getChildFile ("GuiSettings.txt"); }
    juce::File updateFolder() const
    {
        return configFolder().getChildFile ("Brekkon Audio Atelier").getChildFile ("Ambrivox");
    }
    juce::File updateStateFile() const { return updateFolder().getChildFile ("UpdateSettings.ini"); }

    /** Sets or (with no value) removes one variable until this object goes. */
    void setVariable (const std::string& name, const std::optional<std::string>& value);

private:
    juce::File root;
    std::map<std::string, std::optional<std::string>> previousValues;

    JUCE_DECLARE_NON_COPYABLE (TemporaryHome)
};
