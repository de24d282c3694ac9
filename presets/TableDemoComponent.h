#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <string>
#include <vector>

#include "../editor/CustomTypeface.h"

class GlobalData;
class PresetBrowserModel;

/** One column of the preset browser: a table of the sub-folders and presets of one folder,
    with a menu on its empty area. It acts on the rest of the browser only through requests in
    the shared model, which the preset bar's timer carries out; menu choices wait for this
    column's own next tick. */
class TableDemoComponent : public juce::Component,
                           public juce::TableListBoxModel,
                           public juce::KeyListener,
                           public juce::Timer
{
public:
    class EditableTextCustomComponent;

    enum BackgroundMenuItem
    {
        renameItem = 1,
        openInFileSystemItem = 2,
        pasteItem = 4,
        newFolderItem = 5
    };

    /** Stores the background menu's choice for the next tick; 0 when the menu was dismissed.
        Holds the column weakly: a choice that arrives after the column has gone is dropped. */
    struct backgroundClicked_Callback
    {
        juce::Component::SafePointer<TableDemoComponent> column;
        void operator() (int result) const;
    };

    /** The answer to the paste question: 1 pastes, anything else does nothing. */
    struct backgroundClicked_Run_Callback
    {
        juce::Component::SafePointer<TableDemoComponent> column;
        void operator() (int result) const;
    };

    /** The folder and row paths are the bytes the folder listing gave; the names are the
        rows' readable forms. */
    TableDemoComponent (std::string folderPath, juce::StringArray names, std::vector<std::string> paths,
                        juce::String title, juce::StringArray dirFlags, int column, float scale,
                        PresetBrowserModel* model, GlobalData* globalData);
    ~TableDemoComponent() override;

    static juce::PopupMenu makeBackgroundMenu (bool clipboardFull);

    void resized() override;

    int getNumRows() override;
    void paintRowBackground (juce::Graphics& g, int rowNumber, int width, int height, bool rowIsSelected) override;
    void paintCell (juce::Graphics& g, int rowNumber, int columnId, int width, int height, bool rowIsSelected) override;
    juce::Component* refreshComponentForCell (int rowNumber, int columnId, bool isRowSelected,
                                              juce::Component* existingComponentToUpdate) override;
    void backgroundClicked (const juce::MouseEvent& event) override;
    int getColumnAutoSizeWidth (int columnId) override;
    void selectedRowsChanged (int lastRowSelected) override;

    bool keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent) override;

    void timerCallback() override;

    juce::TableListBox& getTable() { return table; }
    const std::string& getFolderPath() const { return folderPath; }
    const juce::StringArray& getNames() const { return names; }
    int getColumnIndex() const { return column; }
    bool isFolderRow (int row) const;
    /** The row's path as listed; empty for a row that is not there. */
    std::string pathOfRow (int row) const;

private:
    void openInFileSystem();
    std::string pasteTarget() const;
    void paste();
    void pasteFromClipboard();
    void makeNewFolder();

    juce::TableListBox table;
    /** Raised by a right click on one of this column's name cells, whose own menu handles it. */
    bool skipNextBackgroundClick = false;
    int pendingAction = 0;
    bool actionPending = false;
    std::string folderPath;
    juce::StringArray names;
    std::vector<std::string> paths;
    juce::String title;
    juce::StringArray dirFlags;
    float scale;
    /** The editor's typeface at the framework's default height: a plain font would be drawn in
        the system's typeface. */
    juce::Font font = getCustomTypeface();
    std::unique_ptr<juce::DrawableImage> folderIcon;
    int numRows = 0;
    int column;
    PresetBrowserModel* model;
    GlobalData* globalData;
    juce::PopupMenu menu;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TableDemoComponent)
};

/** The name of one row: a label that loads the preset or opens the folder on a click, renames
    it on disk when its text is edited, and offers a menu on a right click. */
class TableDemoComponent::EditableTextCustomComponent : public juce::Label, public juce::Timer
{
public:
    enum FileRowMenuItem
    {
        renameFileItem = 1,
        openFileInFileSystemItem = 2,
        copyFileItem = 3,
        deleteFileItem = 4
    };

    enum FolderRowMenuItem
    {
        renameFolderItem = 1,
        openFolderInFileSystemItem = 2,
        pasteIntoFolderItem = 4
    };

    /** Each holds its cell weakly: an answer that arrives after the cell has gone is dropped. */
    struct mouseDown_isFile_Callback
    {
        juce::Component::SafePointer<EditableTextCustomComponent> cell;
        void operator() (int result) const;
    };

    struct mouseDown_isFolder_Callback
    {
        juce::Component::SafePointer<EditableTextCustomComponent> cell;
        void operator() (int result) const;
    };

    struct mouseDown_isFolder_Run_Callback
    {
        juce::Component::SafePointer<EditableTextCustomComponent> cell;
        void operator() (int result) const;
    };

    EditableTextCustomComponent();
    ~EditableTextCustomComponent() override;

    static juce::PopupMenu makeFileRowMenu();
    static juce::PopupMenu makeFolderRowMenu (bool clipboardFull);

    /** Makes this cell show the row of that column; also for a cell the table hands back. */
    void setUp (TableDemoComponent& owningColumn, int rowNumber);

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void inputAttemptWhenModal() override;
    void textWasEdited() override;
    void timerCallback() override;

    bool isFolderRow() const { return dirFlag == "true"; }

private:
    void applyFont();
    void runFolderAction (int action);
    void runFileAction (int action);
    void pasteIntoFolder();
    void copyClipboardIntoFolder();
    void deleteFile();
    void rename();

    juce::PopupMenu menu;
    std::string pasteName;
    int column = 0;
    PresetBrowserModel* model = nullptr;
    GlobalData* globalData = nullptr;
    int folderAction = 0;
    bool folderActionPending = false;
    int fileAction = 0;
    bool fileActionPending = false;
    juce::String dirFlag;
    int row = 0;
    TableDemoComponent* owner = nullptr;
    std::string path;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditableTextCustomComponent)
};
