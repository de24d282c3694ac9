#include "LookAndFeelSlider.h"

#include <cmath>

void LookAndFeelSlider::setFilmstrip (juce::Image newFilmstrip)
{
    filmstrip = std::move (newFilmstrip);

    if (!filmstrip.isValid() || filmstrip.getHeight() < filmstrip.getWidth())
    {
        numFrames = 0;
        return;
    }

    numFrames = filmstrip.getHeight() / filmstrip.getWidth();
    frameWidth = filmstrip.getWidth();
    frameHeight = filmstrip.getHeight() / numFrames;
}

void LookAndFeelSlider::drawRotarySlider (juce::Graphics& g, int, int, int width, int height, float, float, float,
                                          juce::Slider& slider)
{
    if (!filmstrip.isValid() || numFrames == 0)
        return;

    const int frame = frameFor (slider);
    g.drawImage (filmstrip, 0, 0, width, height, 0, frame * frameHeight, frameWidth, frameHeight);
}

int LookAndFeelSlider::frameFor (const juce::Slider& slider) const
{
    // The frame follows the value's linear place in the range, not the skewed proportional
    // position the framework passes in.
    const auto value = static_cast<float> (slider.getValue());
    const auto start = static_cast<float> (slider.getMinimum());
    const auto end = static_cast<float> (slider.getMaximum());
    const float lastFrame = static_cast<float> (numFrames - 1);
    const float position = (value - start) / (end - start) * lastFrame;

    // A range whose ends coincide in float (or overflow it) gives no position at all:
    // show the first frame instead of converting a non-number to an index.
    if (std::isnan (position))
        return 0;

    return static_cast<int> (juce::jlimit (0.0f, lastFrame, position));
}
