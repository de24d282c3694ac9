/*
 * Lists a folder into one column of the preset bar. scanFolder fills the column's parallel name,
 * path and kind arrays and the model's records in the same order. listIntoColumn then builds a new
 * column component over those arrays and places it. placeColumn and resized lay the columns out by
 * the GUI size.
 */
#include "../platform/FolderListing.h"
#include "../platform/PathJoin.h"
#include "../processor/GlobalData.h"
#include "PresetMain.h"
#include "PresetPaths.h"
#include "ReadableName.h"

namespace
{
bool isHiddenName (const std::string& name) { return !name.empty() && name.front() == '.'; }
} // namespace

void PresetMain::scanFolder (std::string folder, int parentColumn)
{
    // The folder goes into the column after its parent's; a column outside the range leaves every
    // listing unchanged.
    const int c = parentColumn + 1;
    if (!isColumnIndex (c))
        return;

    const auto index = static_cast<size_t> (c);
    auto& names = columnNames[index];
    auto& paths = columnPaths[index];
    auto& dirFlags = columnDirFlags[index];

    model.setCurrentFolder (folder);
    columnTitles[index] = readableName (lastPathLevel (folder));

    model.clearEntries();
    names.clear();
    dirFlags.clear();
    paths.clear();

    const auto listing = platform::listFolder (folder);

    // Sub-folders first, then files, so that a record's place in the listing is its row.
    for (const bool folders : { true, false })
    {
        for (const auto& item : listing)
        {
            // Hidden folders are skipped, but files whose names begin with a dot are still listed.
            if (item.isFolder != folders || (folders && isHiddenName (item.name)))
                continue;

            const auto path = platform::appendPath (folder, item.name);
            model.addEntry (folders, item.name, path, c);
            names.add (readableName (item.name));
            paths.push_back (path);
            // Kept as the strings "true" and "false", which the name cell compares against when it
            // renames.
            dirFlags.add (folders ? "true" : "false");
        }
    }

    // An empty folder still gets one blank record in the model, but no row in the column.
    if (paths.empty())
        model.addEntry (false, {}, {}, c);
}

TableDemoComponent* PresetMain::listIntoColumn (const std::string& folder, int c, DeeperColumns deeper)
{
    if (!isColumnIndex (c))
        return nullptr;

    scanFolder (folder, c - 1);

    const auto index = static_cast<size_t> (c);
    // Replacing the pointer destroys the column that was there, and with it its name cells.
    columns[index] =
        std::make_unique<TableDemoComponent> (folder, columnNames[index], columnPaths[index], columnTitles[index],
                                              columnDirFlags[index], c, scale, &model, globalData);
    addAndMakeVisible (*columns[index]);
    placeColumn (c);

    // Deeper columns are hidden, not destroyed, so they come back when listed again.
    if (deeper == DeeperColumns::hide)
        for (size_t deeperIndex = index + 1; deeperIndex < columns.size(); ++deeperIndex)
            if (columns[deeperIndex] != nullptr)
                columns[deeperIndex]->setVisible (false);

    return columns[index].get();
}

void PresetMain::placeColumn (int c)
{
    // Every measure is scaled by one plus the GUI size: at 0.5, an x of 100 becomes 150 and the
    // height of 167 becomes 250.
    const float k = 1.0f + scale;
    const auto x = static_cast<float> (columnX[static_cast<size_t> (c)]);
    columns[static_cast<size_t> (c)]->setBounds (static_cast<int> (x * k), static_cast<int> (5.0f * k),
                                                 static_cast<int> (150.0f * k), static_cast<int> (167.0f * k));
}

void PresetMain::resized()
{
    // The GUI size is read again on each resize.
    scale = globalData->guiSize;

    for (int c = 0; c < numColumns; ++c)
        if (columns[static_cast<size_t> (c)] != nullptr)
            placeColumn (c);
}
