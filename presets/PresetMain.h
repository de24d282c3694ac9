#pragma once

#include <array>
#include <juce_gui_basics/juce_gui_basics.h>
#include <optional>
#include <string>
#include <vector>

#include "PresetBrowserModel.h"
#include "TableDemoComponent.h"

class GlobalData;
class Settings;

/** The preset bar, the lower half of the preset page: the preset name field with its "Save"
    button and up to three browser columns that list the preset folder tree, one folder level
    each. Its 40 ms timer carries out what the columns and name cells request through the
    browser model; it never touches preset files itself but posts save and load requests for
    the processor's timer. */
class PresetMain : public juce::Component, public juce::Timer, public juce::Button::Listener
{
public:
    /** Folder levels shown side by side: the preset root and two levels below it. */
    static constexpr int numColumns = 3;

    PresetMain (Settings* settings, GlobalData* globalData);
    ~PresetMain() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;
    void buttonClicked (juce::Button* button) override;

    /** Lists the folder into the column after parentColumn (-1 for the preset root) and
        records the listing in the model. */
    void scanFolder (std::string folder, int parentColumn);

    PresetBrowserModel& getModel() { return model; }
    /** The column at that index, or null when there is none. */
    TableDemoComponent* getColumn (int index) const;
    const std::optional<std::string>& getPresetRoot() const { return presetRoot; }

private:
    enum class DeeperColumns
    {
        hide,
        keep
    };

    static bool isColumnIndex (int index) { return index >= 0 && index < numColumns; }

    void takeHideRequest();
    void takeRescanRequest();
    void takeSelectRequest();
    void takeSavedFlag();
    void takeReselectRequest();

    /** Lists a folder into column c and replaces that column; a column index without a
        place in the bar is refused and nothing happens. */
    TableDemoComponent* listIntoColumn (const std::string& folder, int c, DeeperColumns deeper);
    void placeColumn (int c);

    PresetBrowserModel model;
    GlobalData* globalData;
    float scale;
    const std::array<int, numColumns> columnX { 7, 170, 340 };
    juce::DrawableImage backgroundImage;
    juce::TextEditor presetNameEditor { "new text editor" };
    juce::TextButton saveButton { "new button" };
    std::optional<std::string> presetRoot;
    /** The file name of the preset last chosen in the browser, as its bytes: saving under the
        name it shows saves over that very file, whatever bytes its name is made of. */
    std::string chosenPresetName;
    std::array<std::unique_ptr<TableDemoComponent>, numColumns> columns;
    /** Per column: each row's name as shown, and its path as the bytes the folder listed. */
    std::array<juce::StringArray, numColumns> columnNames;
    std::array<std::vector<std::string>, numColumns> columnPaths;
    std::array<juce::StringArray, numColumns> columnDirFlags;
    std::array<juce::String, numColumns> columnTitles;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetMain)
};
