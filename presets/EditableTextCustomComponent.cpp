/*
 * A name cell in one column of the preset browser, shown as an editable label. A left click posts
 * a folder listing or a preset load to the shared model. A right click opens an asynchronous menu
 * whose callback only records the chosen item. The cell's own 40 ms timer later runs that item,
 * opens the editor when the model marks the cell for renaming, and keeps the font in step with the
 * GUI size. A committed edit renames the file on disk and asks for the folder to be listed again.
 */
#include "../editor/CustomTypeface.h"
#include "../platform/DesktopOpener.h"
#include "../platform/FileCopy.h"
#include "../platform/FileDelete.h"
#include "../platform/FileKind.h"
#include "../platform/FileRename.h"
#include "../platform/PathJoin.h"
#include "../processor/GlobalData.h"
#include "PresetBrowserModel.h"
#include "PresetPaths.h"
#include "ReplaceQuestion.h"
#include "TableDemoComponent.h"

namespace
{
// Pending menu choices and rename marks are taken at most this long after they are posted.
constexpr int actionTimerIntervalMs = 40;
// Scaled by one plus the GUI size, so a size of 0.5 gives 12.675.
constexpr float nameFontHeight = 8.45f;
} // namespace

using Cell = TableDemoComponent::EditableTextCustomComponent;

Cell::EditableTextCustomComponent() = default;

Cell::~EditableTextCustomComponent() = default;

juce::PopupMenu Cell::makeFileRowMenu()
{
    juce::PopupMenu fileMenu;
    fileMenu.addItem (renameFileItem, "Rename");
    fileMenu.addItem (openFileInFileSystemItem, "Open in file system");
    fileMenu.addItem (copyFileItem, "Copy");
    fileMenu.addItem (deleteFileItem, "Delete");
    return fileMenu;
}

juce::PopupMenu Cell::makeFolderRowMenu (bool clipboardFull)
{
    juce::PopupMenu folderMenu;
    folderMenu.addItem (renameFolderItem, "Rename");
    folderMenu.addItem (openFolderInFileSystemItem, "Open in file system");
    folderMenu.addItem (pasteIntoFolderItem, "Paste", clipboardFull);
    return folderMenu;
}

// Must run before any event or timer tick: mouseDown, timerCallback and applyFont all dereference
// owner, model and globalData, which are copied here.
void Cell::setUp (TableDemoComponent& owningColumn, int rowNumber)
{
    path = owningColumn.pathOfRow (rowNumber);
    dirFlag = owningColumn.dirFlags[rowNumber];
    column = owningColumn.column;
    row = rowNumber;
    owner = &owningColumn;
    model = owningColumn.model;
    globalData = owningColumn.globalData;

    // Opens by single or double click; the third argument makes a loss of focus discard the edit,
    // which inputAttemptWhenModal works against.
    setEditable (true, true, true);
    startTimer (actionTimerIntervalMs);
    applyFont();
    setText (owningColumn.names[rowNumber], juce::dontSendNotification);
}

// Called again on every tick, so a change of GUI size reaches the text within one interval.
void Cell::applyFont() { setFont (getCustomTypeface().withHeight ((1.0f + globalData->guiSize) * nameFontHeight)); }

void Cell::mouseDown (const juce::MouseEvent& event)
{
    owner->table.selectRowsBasedOnModifierKeys (row, event.mods, false);

    // A click in a column left of the current one makes it current and asks the bar to hide every
    // column to its right.
    if (column < model->currentColumn)
    {
        model->currentColumn = column;
        model->hideDeeperColumns = true;
    }

    // lastClickColumn is the column this folder's contents go into. After a save, takeSavedFlag
    // lists the current folder into exactly that column.
    if (isFolderRow())
    {
        model->setCurrentFolder (path);
        model->lastClickColumn = column + 1;
    }
    else
    {
        model->setCurrentFolder (parentPath (path));
        model->lastClickColumn = column;
    }

    // The button of this very press, which a query of the pointer's state afterwards could miss.
    if (event.mods.isRightButtonDown())
    {
        owner->skipNextBackgroundClick = true;

        if (isFolderRow())
        {
            // The menu is held in a member so it outlives this call; its callback empties it once
            // a choice is made.
            menu = makeFolderRowMenu (model->clipboardFull);
            menu.showMenuAsync (juce::PopupMenu::Options(),
                                juce::ModalCallbackFunction::create (mouseDown_isFolder_Callback { this }));
        }
        else
        {
            menu = makeFileRowMenu();
            menu.showMenuAsync (juce::PopupMenu::Options(),
                                juce::ModalCallbackFunction::create (mouseDown_isFile_Callback { this }));
        }

        // A right click neither lists a folder nor loads a preset.
        return;
    }

    if (isFolderRow())
        model->openFolder (path, column);
    else
        model->selectPreset (path);
}

void Cell::mouseUp (const juce::MouseEvent&) {}

void Cell::paint (juce::Graphics& g)
{
    auto& lookAndFeel = getLookAndFeel();

    // A look-and-feel that is not a LookAndFeel_V4 or derived from it gets black label text, set
    // on the shared look-and-feel itself.
    if (dynamic_cast<juce::LookAndFeel_V4*> (&lookAndFeel) == nullptr)
        lookAndFeel.setColour (juce::Label::textColourId, juce::Colour (0xff000000));

    lookAndFeel.drawLabel (g, *this);
}

// Committing as the return key would also ends in textWasEdited, and so in a rename.
void Cell::inputAttemptWhenModal()
{
    // The framework would discard the edit here, as on any loss of focus; a click elsewhere
    // while a menu or question is open keeps it instead.
    if (auto* editor = getCurrentTextEditor())
        textEditorReturnKeyPressed (*editor);
}

void Cell::textWasEdited() { rename(); }

// Each pending flag is cleared before its action runs, so a menu choice runs once however long the
// action takes.
void Cell::timerCallback()
{
    applyFont();

    if (model->hasRenameMark (column, row))
    {
        model->setRenameMark (column, row, false);
        showEditor();
    }

    if (folderActionPending)
    {
        folderActionPending = false;
        runFolderAction (folderAction);
    }

    if (fileActionPending)
    {
        fileActionPending = false;
        runFileAction (fileAction);
    }
}

// Runs when the menu closes; a result that names no item falls to the default case of
// runFileAction and does nothing.
void Cell::mouseDown_isFile_Callback::operator() (int result) const
{
    if (cell == nullptr)
        return;

    cell->fileAction = result;
    cell->fileActionPending = true;
    cell->menu = juce::PopupMenu();
}

void Cell::mouseDown_isFolder_Callback::operator() (int result) const
{
    if (cell == nullptr)
        return;

    cell->folderAction = result;
    cell->folderActionPending = true;
    cell->menu = juce::PopupMenu();
}

// Only a result of 1 copies; any other result leaves the existing preset untouched.
void Cell::mouseDown_isFolder_Run_Callback::operator() (int result) const
{
    if (cell != nullptr && result == 1)
        cell->copyClipboardIntoFolder();
}

void Cell::runFolderAction (int action)
{
    switch (action)
    {
        case renameFolderItem:
            showEditor();
            break;
        case openFolderInFileSystemItem:
            // The current folder is this row's folder, set in mouseDown.
            platform::openWithDesktop (model->getCurrentFolder());
            break;
        case pasteIntoFolderItem:
            pasteIntoFolder();
            break;
        default:
            break;
    }
}

void Cell::runFileAction (int action)
{
    switch (action)
    {
        case renameFileItem:
            showEditor();
            break;
        case openFileInFileSystemItem:
            // File managers are opened on a folder; the preset's own folder is the closest.
            platform::openWithDesktop (parentPath (path));
            break;
        case copyFileItem:
            // Only the path is kept; the file is read when it is pasted.
            model->setClipboard (path);
            break;
        case deleteFileItem:
            deleteFile();
            break;
        default:
            break;
    }
}

void Cell::pasteIntoFolder()
{
    // The separator and the last level of the clipboard path, so "/a/Bass.preset" pasted into "/b"
    // targets "/b/Bass.preset".
    pasteName = std::string (1, platform::pathSeparator) + lastPathLevel (model->clipboardPath);
    const auto target = model->getCurrentFolder() + pasteName;

    // A regular file already at the target waits for the answer; the copy then runs from the
    // question's callback.
    if (platform::isRegularFile (target))
    {
        askToReplacePreset ("This preset already exists. Do you want to replace it?", "Ok",
                            juce::ModalCallbackFunction::create (mouseDown_isFolder_Run_Callback { this }));
        return;
    }

    copyClipboardIntoFolder();
}

void Cell::copyClipboardIntoFolder()
{
    platform::copyFileReplacing (model->clipboardPath, model->getCurrentFolder() + pasteName);
    // Lists the folder into the column after this one, so the pasted preset shows up.
    model->openFolder (model->getCurrentFolder(), column);
}

void Cell::deleteFile()
{
    platform::deleteFile (path);

    // The file's own column is listed again, taken on the bar's next tick.
    model->rescanPath = parentPath (path);
    model->rescanColumn = column;
    model->rescanRequested = true;
}

// The path is looked up again at commit time, and only file rows get the preset extension. The
// shown name takes the typed text even if the rename fails, and openFolder with column - 1 lists
// the folder back into this very column.
void Cell::rename()
{
    // The typed name is UTF-8 text; the file it renames is the one listed, by its own bytes.
    const auto oldPath = owner->pathOfRow (row);
    const auto parent = parentPath (oldPath);
    const auto typedName = getText().toStdString();
    const auto newName = owner->dirFlags[row] == "false" ? withPresetExtension (typedName) : typedName;

    owner->names.set (row, getText());

    // A name that would reach outside this folder renames nothing; the folder is listed
    // again all the same, so the column shows what is on disk. A preset's file name decides,
    // so that it may be called "." or "..".
    if (isUsableName (newName))
        platform::renameWithoutReplacing (oldPath, parent + platform::pathSeparator + newName);

    model->openFolder (parent, column - 1);
}
