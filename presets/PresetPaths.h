#pragma once

#include <optional>
#include <string>

/** The folder that holds every deliverable's presets: the shared application-data folder,
    then "Brekkon Audio Atelier", "Presets" and "Ambrivox". None when the application-data
    folder cannot be found (no home folder). */
std::optional<std::string> presetRootFolder();

/** The last level of a path: the text after its last separator, or the whole path. */
std::string lastPathLevel (const std::string& path);

/** The path up to, not including, its last separator; empty when it has none. */
std::string parentPath (const std::string& path);

/** A file or folder name may become one level inside the folder at hand, and nothing else:
    no separator, no zero byte, and not a name for this folder or its parent. */
bool isUsableName (const std::string& name);

/** Presets carry ".fxb": a name that holds it anywhere is kept, any other gets it appended. */
std::string withPresetExtension (const std::string& name);
