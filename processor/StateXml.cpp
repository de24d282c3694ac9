#include "StateXml.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

namespace
{
constexpr juce::uint32 stateBlockMagic = 0x21324356; // "VC2!"
constexpr int stateBlockHeaderBytes = 8;

const juce::Identifier parameterType ("PARAM");
const juce::Identifier idProperty ("id");
const juce::Identifier valueProperty ("value");

/** Index just past the end marker, or npos when the text ends first. */
size_t skipPast (const std::string_view text, size_t from, const std::string_view endMarker)
{
    const auto found = text.find (endMarker, from);
    return found == std::string_view::npos ? found : found + endMarker.size();
}

/** Index just past the '>' that closes a tag, ignoring any '>' inside quoted attribute values. */
size_t skipTag (const std::string_view text, size_t from)
{
    char quote = 0;

    for (auto i = from; i < text.size(); ++i)
    {
        const char c = text[i];

        if (quote != 0)
        {
            if (c == quote)
                quote = 0;
        }
        else if (c == '"' || c == '\'')
            quote = c;
        else if (c == '>')
            return i + 1;
    }

    return std::string_view::npos;
}

/** Whether no element of the text lies deeper than the bound. Unbalanced or truncated markup
    is left for the parser to judge; only the nesting depth is checked here. */
bool nestingWithinBound (const std::string_view text, int bound)
{
    int depth = 0;
    size_t i = text.find ('<');

    while (i != std::string_view::npos && i < text.size())
    {
        const auto rest = text.substr (i);

        if (rest.rfind ("<!--", 0) == 0)
            i = skipPast (text, i, "-->");
        else if (rest.rfind ("<![CDATA[", 0) == 0)
            i = skipPast (text, i, "]]>");
        else if (rest.rfind ("<?", 0) == 0)
            i = skipPast (text, i, "?>");
        else if (rest.rfind ("</", 0) == 0)
        {
            --depth;
            i = skipTag (text, i);
        }
        else if (rest.rfind ("<!", 0) == 0)
            i = skipTag (text, i);
        else
        {
            const auto end = skipTag (text, i);
            const bool selfClosing = end != std::string_view::npos && end >= 2 && text[end - 2] == '/';

            if (!selfClosing && ++depth > bound)
                return false;

            i = end;
        }

        if (i != std::string_view::npos)
            i = text.find ('<', i);
    }

    return true;
}

juce::uint32 readLittleEndian32 (const juce::uint8* bytes)
{
    return static_cast<juce::uint32> (bytes[0]) | static_cast<juce::uint32> (bytes[1]) << 8
           | static_cast<juce::uint32> (bytes[2]) << 16 | static_cast<juce::uint32> (bytes[3]) << 24;
}
} // namespace

std::unique_ptr<juce::XmlElement> parseStateXml (const juce::String& text)
{
    const auto utf8 = text.toRawUTF8();

    if (!nestingWithinBound ({ utf8, std::strlen (utf8) }, maximumStateXmlDepth))
        return nullptr;

    return juce::parseXML (text);
}

std::unique_ptr<juce::XmlElement> parseStateBlock (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= stateBlockHeaderBytes)
        return nullptr;

    const auto* bytes = static_cast<const juce::uint8*> (data);

    if (readLittleEndian32 (bytes) != stateBlockMagic)
        return nullptr;

    const auto declaredLength = static_cast<juce::int32> (readLittleEndian32 (bytes + 4));
    if (declaredLength <= 0)
        return nullptr;

    const auto* text = reinterpret_cast<const char*> (bytes + stateBlockHeaderBytes);
    auto length = static_cast<size_t> (juce::jmin (declaredLength, sizeInBytes - stateBlockHeaderBytes));

    if (const auto* zero = static_cast<const char*> (std::memchr (text, 0, length)))
        length = static_cast<size_t> (zero - text);

    return parseStateXml (juce::String::fromUTF8 (text, static_cast<int> (length)));
}

void addMissingParameters (juce::ValueTree& restored, juce::AudioProcessorValueTreeState& parameters)
{
    for (auto* parameter : parameters.processor.getParameters())
    {
        const auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        if (ranged == nullptr || restored.getChildWithProperty (idProperty, ranged->paramID).isValid())
            continue;

        juce::ValueTree child (parameterType);
        child.setProperty (idProperty, ranged->paramID, nullptr);
        child.setProperty (valueProperty, parameters.getRawParameterValue (ranged->paramID)->load(), nullptr);
        restored.appendChild (child, nullptr);
    }
}

void dropNonFiniteValues (juce::ValueTree& state)
{
    for (auto child : state)
    {
        if (!child.hasProperty (valueProperty))
            continue;

        // The same conversion the parameter tree applies when it reads the value.
        const auto value = static_cast<double> (child.getProperty (valueProperty));

        if (!std::isfinite (value) || std::abs (value) > std::numeric_limits<float>::max())
            child.removeProperty (valueProperty, nullptr);
    }
}
