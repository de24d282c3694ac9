#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Parameter state that arrives from outside (host projects, preset files) is checked here
// before any of it reaches the parameter tree.

/** A valid state is two levels deep; anything deeper than this is refused unparsed, since
    the XML parser recurses once per level and a hostile file could exhaust the stack. */
constexpr int maximumStateXmlDepth = 8;

/** A text with more '<' than this is refused unread. The parser opens at most one element
    per '<', so this bounds its recursion whatever it makes of the text; a state holds
    eleven. */
constexpr std::ptrdiff_t maximumStateXmlMarkup = 256;

/** The document's root element, or nothing when the text is nested too deeply, holds markup
    that cannot be read to its end or a document type declaration, or is no XML. Preset
    files and state blocks both come through here. */
std::unique_ptr<juce::XmlElement> parseStateXml (const juce::String& text);

/** The root element of a state block written by getStateInformation, or nothing when the
    block is too short, has the wrong magic number or length, or holds no usable XML. */
std::unique_ptr<juce::XmlElement> parseStateBlock (const void* data, int sizeInBytes);

/** Adds a child holding the current value for every parameter that the restored tree has
    no child for, so that such a parameter keeps its value instead of falling back to its
    default when the tree replaces the current one. */
void addMissingParameters (juce::ValueTree& restored, juce::AudioProcessorValueTreeState& parameters);

/** Removes each parameter "value" that is not a finite float, so that the parameter falls
    back to its default as it would for a missing value. */
void dropNonFiniteValues (juce::ValueTree& state);
