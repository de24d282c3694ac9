#include "CustomFontLookAndFeel.h"

#include "CustomTypeface.h"

CustomFontLookAndFeel::CustomFontLookAndFeel()
{
    const auto typeface = getCustomTypeface().getTypefacePtr();
    setDefaultSansSerifTypeface (typeface);

    // JUCE 7 resolves a font that carries no typeface of its own (a toggle button's text, a
    // text editor's) through the process's default look-and-feel, never through the
    // component's, so that one must know the typeface too. Every editor of the process wants
    // the same one, so setting it again for a later editor changes nothing.
    juce::LookAndFeel::getDefaultLookAndFeel().setDefaultSansSerifTypeface (typeface);
}
