/*
 * Collects the typeface of every glyph a component and its children draw. The component is painted
 * into an offscreen image through a software renderer that notes the current font before each
 * glyph, then draws normally.
 */
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <set>

/** The typefaces of every glyph that a component and its children draw when painted. */
inline std::set<juce::Typeface*> typefacesDrawnBy (juce::Component& component)
{
    struct Recorder : juce::LowLevelGraphicsSoftwareRenderer
    {
        using LowLevelGraphicsSoftwareRenderer::LowLevelGraphicsSoftwareRenderer;

        void drawGlyph (int glyphNumber, const juce::AffineTransform& transform) override
        {
            typefaces.insert (getFont().getTypefacePtr().get());
            LowLevelGraphicsSoftwareRenderer::drawGlyph (glyphNumber, transform);
        }

        std::set<juce::Typeface*> typefaces;
    };

    /* At least 1 x 1, so a component with no size still gets a valid image. */
    juce::Image canvas (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()),
                        true);
    Recorder recorder (canvas);
    {
        juce::Graphics g (recorder);
        component.paintEntireComponent (g, true);
    }
    return recorder.typefaces;
}
