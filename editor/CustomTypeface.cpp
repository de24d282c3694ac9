#include "CustomTypeface.h"

#include <AmbrivoxBinaryData.h>

juce::Font getCustomTypeface()
{
    // A function-local static: made on the first call, once, whichever threads ask first.
    static const juce::Typeface::Ptr typeface = juce::Typeface::createSystemTypefaceFor (
        AmbrivoxBinaryData::LatoThin_ttf, static_cast<size_t> (AmbrivoxBinaryData::LatoThin_ttfSize));

    return juce::Font (typeface);
}
