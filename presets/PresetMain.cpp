/*
 * Shows the preset bar: a name editor, a Save button, a painted background and the browser columns
 * over a shared model. Cells and columns post requests into the model, and a 40 ms timer takes
 * them in a fixed order. That order is hiding, rescanning, selecting, the saved flag and
 * reselecting, and it lists folders into columns or asks the global data to load or save a preset.
 * Save builds the file path from the current folder and the typed name.
 */
#include "PresetMain.h"

#include <AmbrivoxBinaryData.h>

#include "../platform/FolderCreation.h"
#include "../platform/PathJoin.h"
#include "../editor/CustomTypeface.h"
#include "../processor/GlobalData.h"
#include "PresetPaths.h"
#include "ReadableName.h"

namespace
{
// Requests posted by cells and columns wait at most this long.
constexpr int requestTimerIntervalMs = 40;

const juce::Colour barColour { 0xff054633 };
const juce::Colour nameFrameColour { 0xffffffff };
const juce::Colour glowCentreColour { 0xec00cdff };
const juce::Colour glowEdgeColour { 0x00ffffff };

// A translucent colour and the left edge of one painted panel.
struct Panel
{
    juce::uint32 colour;
    float left;
};
} // namespace

PresetMain::PresetMain (Settings*, GlobalData* globalDataToUse)
    : globalData (globalDataToUse),
      scale (globalDataToUse->guiSize)
{
    addAndMakeVisible (presetNameEditor);
    presetNameEditor.setMultiLine (false);
    presetNameEditor.setReturnKeyStartsNewLine (false);
    presetNameEditor.setReadOnly (false);
    presetNameEditor.setScrollbarsShown (false);
    presetNameEditor.setCaretVisible (true);
    presetNameEditor.setPopupMenuEnabled (false);
    // A text editor's font never comes from its look-and-feel, so it is given the editor's
    // typeface here, at the framework's default height.
    presetNameEditor.setFont (getCustomTypeface());
    presetNameEditor.setColour (juce::TextEditor::textColourId, juce::Colour (0xffffffff));
    presetNameEditor.setColour (juce::TextEditor::backgroundColourId, juce::Colour (0x00000000));
    presetNameEditor.setColour (juce::TextEditor::highlightColourId, juce::Colour (0xff000000));
    presetNameEditor.setColour (juce::TextEditor::outlineColourId, juce::Colour (0x00000000));
    presetNameEditor.setColour (juce::TextEditor::shadowColourId, juce::Colour (0x00ffffff));
    presetNameEditor.setColour (juce::CaretComponent::caretColourId, juce::Colour (0xffffffff));
    presetNameEditor.setText ("Presetname", true);

    addAndMakeVisible (saveButton);
    saveButton.setButtonText ("Save");
    saveButton.addListener (this);
    saveButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xb3b2b2b2));

    backgroundImage.setImage (
        juce::ImageCache::getFromMemory (AmbrivoxBinaryData::preset_bar_jpg, AmbrivoxBinaryData::preset_bar_jpgSize));

    // Without a home folder there is nowhere to keep presets: the browser stays empty.
    presetRoot = presetRootFolder();
    // The root folder is made if missing, and its contents go into the first column.
    if (presetRoot)
    {
        platform::createFolder (*presetRoot);
        model.setCurrentFolder (*presetRoot);
        model.clearEntries();
        listIntoColumn (*presetRoot, 0, DeeperColumns::keep);
    }

    startTimer (requestTimerIntervalMs);
}

PresetMain::~PresetMain()
{
    // Stopped first, so no tick runs while the columns are torn down.
    stopTimer();

    // The columns and their name cells point to the model.
    for (auto& column : columns)
        column.reset();
}

void PresetMain::paint (juce::Graphics& g)
{
    const float s = scale;
    const float k = 1.0f + s;
    const auto truncated = [] (float value) { return static_cast<int> (value); };
    // Also the left edge of the first panel and of the background image.
    const float top = -4.0f - 4.0f * s;

    g.fillAll (barColour);

    const Panel panels[] = { { 0x29ffffff, -4.0f - 4.0f * s }, { 0x16ffffff, 163.0f * k }, { 0x0fffffff, 330.0f * k } };
    for (const auto& panel : panels)
    {
        g.setColour (juce::Colour (panel.colour));
        g.fillRect (truncated (panel.left), truncated (top), truncated (166.0f * k), truncated (284.0f * k));
    }

    // A radial gradient, its centre at (792, 216) scaled, fading out toward (672, 72).
    g.setGradientFill (
        juce::ColourGradient (glowCentreColour, 792.0f * k, 216.0f * k, glowEdgeColour, 672.0f * k, 72.0f * k, true));
    g.fillRect (truncated (552.0f * k), truncated (top), truncated (251.0f * k), truncated (282.0f * k));

    // Drawn stretched over 1280 by 800 scaled, at half opacity, above the panels and the glow.
    backgroundImage.drawWithin (
        g,
        juce::Rectangle<int> (truncated (top), truncated (top), truncated (1280.0f * k), truncated (800.0f * k))
            .toFloat(),
        juce::RectanglePlacement::stretchToFit, 0.5f);

    g.setColour (nameFrameColour);
    g.drawRoundedRectangle (641.0f * k, 129.0f * k, 150.0f * k, 15.0f * k, 5.0f, 1.0f);

    // Placed during painting, so their bounds follow the current scale at every repaint.
    presetNameEditor.setBounds (truncated (641.0f * k), truncated (129.0f * k), truncated (150.0f * k),
                                truncated (15.0f * k));
    // The button's bottom sits 10 + 10 × scale pixels above the bar's bottom.
    saveButton.setBounds (truncated (641.0f * k),
                          truncated (static_cast<float> (getHeight()) - 15.0f * k - 10.0f - 10.0f * s),
                          truncated (150.0f * k), truncated (15.0f * k));
}

void PresetMain::buttonClicked (juce::Button* button)
{
    if (button != &saveButton || !presetRoot)
        return;

    const auto text = presetNameEditor.getText();
    // While the editor still shows the readable form of the loaded preset, that preset's own file
    // name is saved back rather than the shown text.
    const auto name = text == readableName (chosenPresetName) ? chosenPresetName : text.toStdString();

    // The file's own name decides, so a preset may be called "." or "..".
    const auto fileName = withPresetExtension (name);
    if (!isUsableName (fileName))
        return;

    globalData->requestPresetSave (model.getCurrentFolder() + platform::pathSeparator + fileName);
}

// takeSavedFlag posts a folder listing after takeSelectRequest has run, so that listing is taken
// on the next tick.
void PresetMain::timerCallback()
{
    takeHideRequest();
    takeRescanRequest();
    takeSelectRequest();
    takeSavedFlag();
    takeReselectRequest();
}

void PresetMain::takeHideRequest()
{
    if (!model.hideDeeperColumns)
        return;

    model.hideDeeperColumns = false;

    // A negative current column would start at zero or below; the check skips indices below zero.
    for (int c = model.currentColumn + 1; c < numColumns; ++c)
        if (c >= 0 && columns[static_cast<size_t> (c)] != nullptr)
            columns[static_cast<size_t> (c)]->setVisible (false);
}

void PresetMain::takeRescanRequest()
{
    if (!model.rescanRequested)
        return;

    model.rescanRequested = false;

    // The same ignore flag is used up by whichever of a rescan or a folder listing is taken first.
    if (model.ignoreNextOpen)
    {
        model.ignoreNextOpen = false;
        return;
    }

    listIntoColumn (model.rescanPath, model.rescanColumn, DeeperColumns::hide);
}

void PresetMain::takeSelectRequest()
{
    if (!model.selectRequested)
        return;

    model.selectRequested = false;

    if (model.selectIsFolder)
    {
        model.selectIsFolder = false;

        if (model.ignoreNextOpen)
        {
            model.ignoreNextOpen = false;
            return;
        }

        // openColumn is the parent's column, so the folder goes into the one after it.
        listIntoColumn (model.selectedPath, model.openColumn + 1, DeeperColumns::hide);
        return;
    }

    // The file name is remembered so that Save can give it back while the editor still shows its
    // readable form.
    globalData->requestPresetLoad (model.selectedPath);
    chosenPresetName = lastPathLevel (model.selectedPath);
    presetNameEditor.setText (readableName (chosenPresetName), true);
}

void PresetMain::takeSavedFlag()
{
    if (!globalData->presetSaved)
        return;

    globalData->presetSaved = false;
    // One less than lastClickColumn, so the folder is listed into the column that was last clicked
    // into.
    model.openFolder (model.getCurrentFolder(), model.lastClickColumn - 1);
}

void PresetMain::takeReselectRequest()
{
    if (!model.reselectRequested)
        return;

    model.reselectRequested = false;

    const int c = model.reselectColumn + 1;
    auto* column = listIntoColumn (model.reselectFolder, c, DeeperColumns::keep);
    if (column == nullptr)
        return;

    // The new folder's row, looked up by its name among the folder rows; when it could not be
    // made (a file of that name is in the way), nothing is selected or renamed.
    for (int row = 0; row < column->getNames().size(); ++row)
    {
        if (column->isFolderRow (row) && column->getNames()[row] == model.reselectName)
        {
            column->getTable().selectRow (row);
            // The cell at this column and row opens its editor on its own next tick; the next
            // folder listing or rescan is dropped.
            model.setRenameMark (c, row, true);
            model.ignoreNextOpen = true;
            return;
        }
    }
}

TableDemoComponent* PresetMain::getColumn (int index) const
{
    // Null for an index out of range or a column not yet listed.
    return isColumnIndex (index) ? columns[static_cast<size_t> (index)].get() : nullptr;
}
