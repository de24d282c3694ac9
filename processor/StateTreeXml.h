#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** The parameter tree as the element that state blocks and preset files hold, laid out as
    the framework lays out a tree, with every number in the text the framework writes under
    the classic "C" locale. The framework's own writer formats numbers in the process's global
    C++ locale, which a host may set to one whose decimal point is a comma; the framework's
    reader stops at that comma. */
std::unique_ptr<juce::XmlElement> stateTreeXml (const juce::ValueTree& tree);
