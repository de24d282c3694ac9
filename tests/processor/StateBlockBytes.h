#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <string>

/** A state block as hosts store it: "VC2!", the length field (the text's length unless
    given), the text and a zero byte. */
inline juce::MemoryBlock stateBlockWith (const std::string& xml, std::optional<juce::int32> lengthField = std::nullopt)
{
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356);
    out.writeInt (lengthField.value_or (static_cast<juce::int32> (xml.size())));
    out.write (xml.data(), xml.size());
    out.writeByte (0);
    return out.getMemoryBlock();
}
