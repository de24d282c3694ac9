#pragma once

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <string>
#include <vector>

#include "editor/EditorHarness.h"
#include "processor/PluginProcessor.h"
#include "TemporaryHome.h"

/** A processor with a folder for preset files, driven tick by tick the way its own timer
    drives it. */
class PresetFixture : public testing::Test
{
protected:
    PresetFixture();
    ~PresetFixture() override;

    juce::File presetFile (const juce::String& name) const { return folder.getChildFile (name); }
    int entriesInFolder() const { return folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories); }
    juce::File placeFile (const juce::String& name, const std::string& bytes) const;

    /** Requests the load and runs one tick. */
    void load (const std::string& path);
    /** Requests the save and runs one tick. */
    void save (const juce::String& path);

    float plainValue (const char* id);
    void setPlainValue (const char* id, float value);

    TemporaryHome home;
    const juce::File folder = home.folder().getChildFile ("Presets");
    PluginProcessor processor;
    GlobalData& shared = processor.getGlobalData();
};

/** Makes a folder the working directory for its lifetime. */
struct WorkingDirectory
{
    explicit WorkingDirectory (const juce::File& folder);
    ~WorkingDirectory();

    const juce::File previous;
};

/** A "state" document holding one PARAM per id and value, under the given root. */
std::string stateXml (const std::vector<std::pair<std::string, std::string>>& values,
                      const std::string& root = "state");

/** The file's full path as the file system's bytes. */
inline std::string pathOf (const juce::File& file) { return file.getFullPathName().toStdString(); }

/** Every file's content as bytes. */
std::string bytesOf (const juce::File& file);

/** The overwrite questions that are open, oldest first. */
std::vector<juce::AlertWindow*> openQuestions();

/** Presses the named button of the question and lets its answer arrive. */
void answer (juce::AlertWindow& question, const juce::String& buttonName);

/** Closes every open question without an answer, as a dismissed box would. */
void closeOpenQuestions();
