/*
 * Records the state that cells, columns and the bar share, as plain fields. A preset load and a
 * folder listing both write selectedPath and selectRequested, so whichever is posted last before a
 * tick is the one the bar takes. The listing and the rename marks are fixed-size arrays, filled
 * and read only within their bounds.
 */
#include "PresetBrowserModel.h"

void PresetBrowserModel::selectPreset (std::string path)
{
    selectedPath = std::move (path);
    selectRequested = true;
    selectIsFolder = false;
}

void PresetBrowserModel::openFolder (std::string path, int column)
{
    selectedPath = std::move (path);
    openColumn = column;
    selectRequested = true;
    selectIsFolder = true;
}

void PresetBrowserModel::addEntry (bool isFolder, std::string name, std::string path, int column)
{
    // Records past maxEntries are dropped without notice.
    if (entryCount >= maxEntries)
        return;

    auto& entry = entries[static_cast<size_t> (entryCount)];
    entry.isFolder = isFolder;
    entry.name = std::move (name);
    entry.path = std::move (path);
    // A record's row is its place in the listing.
    entry.row = entryCount;
    entry.column = column;
    ++entryCount;
}

void PresetBrowserModel::clearEntries()
{
    // Every one of the records is emptied, not just the first entryCount, so no earlier listing's
    // names remain.
    for (auto& entry : entries)
    {
        entry.isFolder = false;
        entry.name.clear();
        entry.path.clear();
    }

    entryCount = 0;
}

void PresetBrowserModel::setCurrentFolder (std::string path) { currentFolder = std::move (path); }

std::string PresetBrowserModel::getCurrentFolder() const { return currentFolder; }

void PresetBrowserModel::setClipboard (std::string path)
{
    clipboardFull = true;
    clipboardPath = std::move (path);
}

void PresetBrowserModel::setRenameMark (int column, int row, bool marked)
{
    if (isInRenameTable (column, row))
        renameMarks[static_cast<size_t> (column)][static_cast<size_t> (row)] = marked;
}

bool PresetBrowserModel::hasRenameMark (int column, int row) const
{
    return isInRenameTable (column, row) && renameMarks[static_cast<size_t> (column)][static_cast<size_t> (row)];
}

// Both column and row must lie from 0 to 98.
bool PresetBrowserModel::isInRenameTable (int column, int row)
{
    return column >= 0 && column < renameMarkColumns && row >= 0 && row < renameMarkRows;
}
