#pragma once

#include <array>
#include <juce_core/juce_core.h>
#include <string>

/** The preset browser's shared state: the folder it works in, the last folder listing, the
    preset clipboard and the requests that columns and name cells post for the preset bar's
    timer. Every request is a level, not a queue: a second one of the same kind before the
    bar's next tick replaces the first. Message thread only. */
class PresetBrowserModel
{
public:
    static constexpr int maxEntries = 100;
    static constexpr int renameMarkColumns = 99;
    static constexpr int renameMarkRows = 99;

    struct Entry
    {
        bool isFolder = false;
        std::string name;
        std::string path;
        int row = 0;
        int column = 0;
    };

    void selectPreset (std::string path);
    /** Lists the folder into the column after `column`, the one that shows its parent. */
    void openFolder (std::string path, int column);

    /** A listing of more than maxEntries items keeps the first maxEntries records. */
    void addEntry (bool isFolder, std::string name, std::string path, int column);
    void clearEntries();

    void setCurrentFolder (std::string path);
    std::string getCurrentFolder() const;

    void setClipboard (std::string path);

    /** Marks or clears the cell at column and row for renaming; a place outside the table is skipped. */
    void setRenameMark (int column, int row, bool marked);
    bool hasRenameMark (int column, int row) const;

    std::string currentFolder;
    int lastClickColumn = 0;
    std::array<Entry, maxEntries> entries {};
    int entryCount = 0;

    bool selectRequested = false;
    bool selectIsFolder = false;
    std::string selectedPath;
    int openColumn = 0;

    bool rescanRequested = false;
    std::string rescanPath;
    int rescanColumn = 0;

    bool reselectRequested = false;
    std::string reselectFolder;
    int reselectColumn = 0;
    juce::String reselectName;

    bool hideDeeperColumns = false;
    int currentColumn = 0;

    /** Drops the next folder-open or rescan request the bar takes (not a preset load). */
    bool ignoreNextOpen = false;

    bool clipboardFull = false;
    std::string clipboardPath;

private:
    static bool isInRenameTable (int column, int row);

    std::array<std::array<bool, renameMarkRows>, renameMarkColumns> renameMarks {};
};
