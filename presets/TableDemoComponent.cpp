/*
 * Builds one browser column from row names, byte paths and folder flags handed in by its creator.
 * A row selection goes to the model as a folder to open or a preset to choose. A right click on
 * the empty area shows a menu whose answer is only stored, and the 20 ms timer runs it on a later
 * tick. Paste and new folder work on disk directly, then ask the model to relist or reselect.
 */
#include "TableDemoComponent.h"

#include <AmbrivoxBinaryData.h>

#include "../platform/DesktopOpener.h"
#include "../platform/FileCopy.h"
#include "../platform/FileKind.h"
#include "../platform/FolderCreation.h"
#include "../platform/PathJoin.h"
#include "../processor/NumberText.h"
#include "PresetBrowserModel.h"
#include "PresetPaths.h"
#include "ReplaceQuestion.h"

namespace
{
// The framework needs nonzero column ids; these two tell paintCell and refreshComponentForCell
// which column they serve.
constexpr int folderIconColumnId = 1;
constexpr int nameColumnId = 2;
constexpr int actionTimerIntervalMs = 20;
constexpr int tableBorder = 8;

const juce::Colour selectedRowColour { 0xffadd8e6 };
const juce::Colour outlineColour { 0xff808080 };

// Widths grow with the scale: a base of 125 at scale 0.5 gives 187 (187.5 truncated).
int scaledWidth (float base, float scale) { return static_cast<int> (base * (1.0f + scale)); }
} // namespace

TableDemoComponent::TableDemoComponent (std::string folderPathToList, juce::StringArray rowNames,
                                        std::vector<std::string> rowPaths, juce::String headerTitle,
                                        juce::StringArray rowDirFlags, int columnIndex, float scaleToUse,
                                        PresetBrowserModel* browserModel, GlobalData* globalDataToUse)
    : folderPath (std::move (folderPathToList)),
      names (std::move (rowNames)),
      paths (std::move (rowPaths)),
      title (std::move (headerTitle)),
      dirFlags (std::move (rowDirFlags)),
      scale (scaleToUse),
      column (columnIndex),
      model (browserModel),
      globalData (globalDataToUse)
{
    model->currentColumn = column;
    model->hideDeeperColumns = true;

    addAndMakeVisible (table);
    table.setModel (this);

    folderIcon = std::make_unique<juce::DrawableImage> (
        juce::ImageCache::getFromMemory (AmbrivoxBinaryData::folder_icon_png, AmbrivoxBinaryData::folder_icon_pngSize));

    auto& header = table.getHeader();
    header.addColumn ("Dir", folderIconColumnId, scaledWidth (18.0f, scale), scaledWidth (15.0f, scale),
                      scaledWidth (15.0f, scale));
    const int nameWidth = scaledWidth (125.0f, scale);
    // Minimum and maximum equal the width, so the name column cannot be resized.
    header.addColumn (title, nameColumnId, nameWidth, nameWidth, nameWidth);
    header.setPopupMenuActive (false);

    table.setColour (juce::ListBox::outlineColourId, outlineColour);
    table.setOutlineThickness (1);
    table.setAutoSizeMenuOptionShown (false);

    startTimer (actionTimerIntervalMs);
}

// The table is a member that is destroyed after this body, so it is detached first and cannot call
// back into this model while it goes.
TableDemoComponent::~TableDemoComponent() { table.setModel (nullptr); }

juce::PopupMenu TableDemoComponent::makeBackgroundMenu (bool clipboardFull)
{
    juce::PopupMenu backgroundMenu;
    // Rename is always greyed out in the background menu, and Paste is enabled only while the
    // model's clipboard is full.
    backgroundMenu.addItem (renameItem, "Rename", false);
    backgroundMenu.addItem (openInFileSystemItem, "Open in file system");
    backgroundMenu.addItem (pasteItem, "Paste", clipboardFull);
    backgroundMenu.addItem (newFolderItem, "New folder");
    return backgroundMenu;
}

void TableDemoComponent::resized() { table.setBounds (getLocalBounds().reduced (tableBorder)); }

int TableDemoComponent::getNumRows()
{
    // The count is recomputed on every call, so it always follows the names.
    numRows = names.size();
    return numRows;
}

void TableDemoComponent::paintRowBackground (juce::Graphics& g, int rowNumber, int, int, bool rowIsSelected)
{
    if (rowIsSelected)
    {
        g.fillAll (selectedRowColour);
        return;
    }

    // Odd rows get a faint stripe: the background blended 3% toward the text colour.
    if (rowNumber % 2 != 0)
    {
        const auto& lookAndFeel = getLookAndFeel();
        g.fillAll (lookAndFeel.findColour (juce::ListBox::backgroundColourId)
                       .interpolatedWith (lookAndFeel.findColour (juce::ListBox::textColourId), 0.03f));
    }
}

void TableDemoComponent::paintCell (juce::Graphics& g, int rowNumber, int columnId, int width, int height, bool)
{
    const auto& lookAndFeel = getLookAndFeel();
    g.setColour (lookAndFeel.findColour (juce::ListBox::textColourId));
    g.setFont (font);

    // The icon column draws only for folder rows: a 14 by 14 icon whose offset grows with the
    // scale.
    if (columnId == folderIconColumnId && isFolderRow (rowNumber))
        folderIcon->drawWithin (g, { 4.0f * (1.0f + scale), 2.0f + scale, 14.0f, 14.0f },
                                juce::RectanglePlacement::stretchToFit, 1.0f);
    else if (columnId == nameColumnId)
        g.drawText (names[rowNumber], static_cast<int> (2.0f * scale + 10.0f), 0, width - 4, height,
                    juce::Justification::centredLeft, true);

    // A one-pixel line in the background colour at the right edge separates neighbouring cells.
    g.setColour (lookAndFeel.findColour (juce::ListBox::backgroundColourId));
    g.fillRect (width - 1, 0, 1, height);
}

juce::Component* TableDemoComponent::refreshComponentForCell (int rowNumber, int columnId, bool,
                                                              juce::Component* existingComponentToUpdate)
{
    // The icon column never gets a component; paintCell draws it.
    if (columnId == folderIconColumnId)
    {
        jassert (existingComponentToUpdate == nullptr);
        return nullptr;
    }

    // The table hands back a cell it no longer needs. One of the wrong type is deleted and
    // replaced, and the table owns whatever is returned.
    auto* cell = dynamic_cast<EditableTextCustomComponent*> (existingComponentToUpdate);
    if (cell == nullptr)
    {
        delete existingComponentToUpdate;
        cell = new EditableTextCustomComponent();
    }

    // Cells are recycled across rows, so even a reused cell is set up again for this row.
    cell->setUp (*this, rowNumber);
    return cell;
}

void TableDemoComponent::backgroundClicked (const juce::MouseEvent& event)
{
    if (skipNextBackgroundClick)
    {
        skipNextBackgroundClick = false;
        return;
    }

    // Any click on the empty area makes this column's folder current, before the button is
    // checked.
    model->setCurrentFolder (folderPath);

    // The raw flags must be exactly the right button, so a right click with a modifier key held
    // opens no menu.
    if (event.mods.getRawFlags() != juce::ModifierKeys::rightButtonModifier)
        return;

    model->lastClickColumn = column;
    // The menu is rebuilt on each click so Paste follows the current clipboard state.
    menu = makeBackgroundMenu (model->clipboardFull);
    menu.showMenuAsync (juce::PopupMenu::Options(),
                        juce::ModalCallbackFunction::create (backgroundClicked_Callback { this }));
}

int TableDemoComponent::getColumnAutoSizeWidth (int) { return 1; }

void TableDemoComponent::selectedRowsChanged (int lastRowSelected)
{
    // The framework passes -1 when no row is selected; that case and any row without a path are
    // ignored.
    if (lastRowSelected < 0 || static_cast<size_t> (lastRowSelected) >= paths.size())
        return;

    if (isFolderRow (lastRowSelected))
        model->openFolder (pathOfRow (lastRowSelected), column);
    else
        model->selectPreset (pathOfRow (lastRowSelected));
}

bool TableDemoComponent::keyPressed (const juce::KeyPress&, juce::Component*) { return true; }

// The framework's string array gives an empty string for a row outside it, so such a row counts as
// a file.
bool TableDemoComponent::isFolderRow (int row) const { return dirFlags[row] == "true"; }

std::string TableDemoComponent::pathOfRow (int row) const
{
    return row >= 0 && static_cast<size_t> (row) < paths.size() ? paths[static_cast<size_t> (row)] : std::string();
}

void TableDemoComponent::timerCallback()
{
    // The flag is cleared before the action runs, so each menu choice runs once; a dismissed menu
    // (0) and Rename fall to the default case.
    if (!actionPending)
        return;

    actionPending = false;

    switch (pendingAction)
    {
        case openInFileSystemItem:
            openInFileSystem();
            break;
        case pasteItem:
            paste();
            break;
        case newFolderItem:
            makeNewFolder();
            break;
        default:
            break;
    }
}

void TableDemoComponent::backgroundClicked_Callback::operator() (int result) const
{
    // The column may have been deleted while the menu was open; the choice is then dropped.
    if (column == nullptr)
        return;

    column->pendingAction = result;
    column->actionPending = true;
    column->menu = juce::PopupMenu();
}

void TableDemoComponent::backgroundClicked_Run_Callback::operator() (int result) const
{
    if (column != nullptr && result == 1)
        column->pasteFromClipboard();
}

// Opens the model's current folder, which a background click has set to this column's folder.
void TableDemoComponent::openInFileSystem() { platform::openWithDesktop (model->getCurrentFolder()); }

std::string TableDemoComponent::pasteTarget() const
{
    // The target is the clipboard file's last level joined onto the current folder: for a
    // clipboard path ending in "x.fxb", the current folder plus "x.fxb".
    return platform::appendPath (model->getCurrentFolder(), lastPathLevel (model->clipboardPath));
}

void TableDemoComponent::paste()
{
    const auto target = pasteTarget();

    // Only an existing regular file at the target triggers the question; otherwise the copy
    // happens at once.
    if (platform::isRegularFile (target))
    {
        askToReplacePreset ("This Preset already exists. Do you want to replace it?", "OK",
                            juce::ModalCallbackFunction::create (backgroundClicked_Run_Callback { this }));
        return;
    }

    pasteFromClipboard();
}

void TableDemoComponent::pasteFromClipboard()
{
    platform::copyFileReplacing (model->clipboardPath, pasteTarget());
    // A parent index of column - 1 follows selectedRowsChanged's convention, so the current folder
    // is listed again into this column.
    model->openFolder (model->getCurrentFolder(), column - 1);
}

void TableDemoComponent::makeNewFolder()
{
    std::string name = "untitled folder";
    auto candidate = platform::appendPath (folderPath, name);

    // Tries "untitled folder", then "untitled folder 1", "untitled folder 2" and so on until no
    // folder of that name exists.
    for (int n = 1; platform::isFolder (candidate); ++n)
    {
        name = "untitled folder " + intToStdString (n);
        candidate = platform::appendPath (folderPath, name);
    }

    platform::createFolder (candidate);

    // The preset bar's timer carries out this request; the flag is raised after the folder, column
    // and name it announces.
    model->reselectFolder = folderPath;
    model->reselectColumn = column - 1;
    model->reselectName = juce::String (name);
    model->reselectRequested = true;
}
