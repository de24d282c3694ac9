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

/** The parameter tree to put in place of the current one, made from a document root that
    arrived from outside. It holds exactly what the product itself writes: a "state" root with
    one PARAM child per parameter, each with an "id" and a "value". Everything else in the text
    (other attributes, children that name no parameter, nested elements, text) is dropped, so
    that none of it is carried into later saves.

    Where the text repeats something, the first occurrence counts and the repeats are ignored:
    the first "id" and the first "value" attribute of an element, and the first child that
    names a given parameter; a child's tag is not looked at. A value with a comma and no point
    reads the comma as its decimal point, as earlier versions wrote values under a host's locale
    with a decimal comma. A value that is not a finite float counts as missing, and the
    parameter falls back to its default; any other value is limited to the parameter's range
    and step, so the tree holds what the parameter will hold. A parameter that no child names
    keeps its current value. */
juce::ValueTree restorableState (const juce::XmlElement& root, juce::AudioProcessorValueTreeState& parameters);
