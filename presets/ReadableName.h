#pragma once

#include <juce_core/juce_core.h>
#include <string>

/** A file name as a row shows it. File names are bytes and not always UTF-8: names copied
    from other machines often hold Windows-1252 text. Valid UTF-8 stays as it is; every other
    byte shows as the character it stands for in Windows-1252 (or as a replacement character
    where that code page has none). This text is only ever shown: a listed file is acted on
    by its bytes, never by this text. */
juce::String readableName (const std::string& bytes);
