#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Draws a rotary knob as one frame of a filmstrip: square frames stacked vertically, the
    first for the range's start and the last for its end. */
class LookAndFeelSlider : public juce::LookAndFeel_V4
{
public:
    /** An invalid image, or one less tall than wide, leaves no frames: knobs then draw nothing. */
    void setFilmstrip (juce::Image newFilmstrip);

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

private:
    int frameFor (const juce::Slider& slider) const;

    juce::Image filmstrip;
    int numFrames = 0;
    int frameWidth = 0;
    int frameHeight = 0;
};
