#include "StateXml.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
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

bool isXmlWhiteSpace (char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

/** Index just past the '>' that ends an opening tag whose name starts at the given index, or
    npos when the tag cannot be read the way the parser reads it. A quote counts as the start
    of a value only right after '=', as in the parser; a stray quote or '<', or a tag or value
    that never ends, makes the tag unreadable. */
size_t endOfOpeningTag (const std::string_view text, size_t from)
{
    auto i = from;

    while (i < text.size())
    {
        const char c = text[i];

        if (c == '>')
            return i + 1;

        if (c == '/' && i + 1 < text.size() && text[i + 1] == '>')
            return i + 2;

        if (c == '"' || c == '\'' || c == '<')
            return std::string_view::npos;

        if (c == '=')
        {
            do
                ++i;
            while (i < text.size() && isXmlWhiteSpace (text[i]));

            if (i >= text.size() || (text[i] != '"' && text[i] != '\''))
                return std::string_view::npos;

            const auto closingQuote = text.find (text[i], i + 1);
            if (closingQuote == std::string_view::npos)
                return std::string_view::npos;

            i = closingQuote + 1;
            continue;
        }

        ++i;
    }

    return std::string_view::npos;
}

bool startsWith (const std::string_view text, size_t at, const std::string_view prefix)
{
    return text.compare (at, prefix.size(), prefix) == 0;
}

/** Whether the text is markup this reader understands, nested no deeper than the bound.
    Whatever it cannot read to its end is refused rather than left to the parser. */
bool nestingWithinBound (const std::string_view text, int bound)
{
    if (std::count (text.begin(), text.end(), '<') > maximumStateXmlMarkup)
        return false;

    int depth = 0;

    for (auto i = text.find ('<'); i != std::string_view::npos; i = text.find ('<', i))
    {
        if (startsWith (text, i, "<!--"))
            i = skipPast (text, i + 4, "-->");
        else if (startsWith (text, i, "<![CDATA["))
            i = skipPast (text, i + 9, "]]>");
        else if (startsWith (text, i, "<?"))
            i = skipPast (text, i + 2, "?>");
        else if (startsWith (text, i, "<!"))
            return false; // a document type declaration, whose entities the parser would expand
        else if (startsWith (text, i, "</"))
        {
            if (--depth < 0)
                return false;

            i = skipPast (text, i + 2, ">"); // the parser, too, takes the first '>' as the end
        }
        else
        {
            const auto end = endOfOpeningTag (text, i + 1);

            if (end != std::string_view::npos && text[end - 2] != '/' && ++depth > bound)
                return false;

            i = end;
        }

        if (i == std::string_view::npos)
            return false;
    }

    return true;
}

/** The number text with a decimal point where a decimal comma stands alone. Earlier versions
    wrote their numbers in the host's locale, "0,75" and "0," under one with a decimal comma;
    the framework's reader would stop at the comma and read such a session as zeros. */
juce::String withDecimalPoint (const juce::String& number)
{
    return number.containsChar ('.') ? number : number.replaceCharacter (',', '.');
}

/** The first attribute of that name as a float, read as the parameter tree reads a value;
    nothing when it is missing or its number is no finite float. */
std::optional<float> finiteFloatAttribute (const juce::XmlElement& element, const juce::Identifier& name)
{
    if (!element.hasAttribute (name))
        return std::nullopt;

    const auto value = withDecimalPoint (element.getStringAttribute (name)).getDoubleValue();

    if (!std::isfinite (value) || std::abs (value) > std::numeric_limits<float>::max())
        return std::nullopt;

    return static_cast<float> (value);
}

juce::ValueTree parameterChild (const juce::String& id, std::optional<float> value)
{
    juce::ValueTree child (parameterType);
    child.setProperty (idProperty, id, nullptr);

    if (value)
        child.setProperty (valueProperty, *value, nullptr);

    return child;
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

juce::ValueTree restorableState (const juce::XmlElement& root, juce::AudioProcessorValueTreeState& parameters)
{
    juce::ValueTree restored (parameters.state.getType());

    for (const auto* child : root.getChildIterator())
    {
        // The element's own reading of an attribute is the first one of that name.
        const auto id = child->getStringAttribute (idProperty);
        const auto* parameter = parameters.getParameter (id);

        if (parameter == nullptr || restored.getChildWithProperty (idProperty, id).isValid())
            continue;

        auto value = finiteFloatAttribute (*child, valueProperty);
        if (value)
            value = parameter->convertFrom0to1 (parameter->convertTo0to1 (*value));

        restored.appendChild (parameterChild (id, value), nullptr);
    }

    for (auto* parameter : parameters.processor.getParameters())
    {
        const auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        if (ranged != nullptr && !restored.getChildWithProperty (idProperty, ranged->paramID).isValid())
            restored.appendChild (
                parameterChild (ranged->paramID, parameters.getRawParameterValue (ranged->paramID)->load()), nullptr);
    }

    return restored;
}
