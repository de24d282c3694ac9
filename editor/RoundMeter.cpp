/*
 * Draws the level meter as rings around a base circle half the component's width, repainted every
 * 60 ms from levels kept in atomics. resized derives the base circle from the width. ringsFor
 * turns a level into a list of rings with falling alpha, and paintRings strokes them, output rings
 * first and input rings over them.
 */
#include "RoundMeter.h"

#include <cmath>

namespace
{
constexpr int repaintIntervalMs = 60;
constexpr juce::uint32 outputRingColour = 0xF48200;
constexpr juce::uint32 inputRingColour = 0x17788B;
constexpr float ringThickness = 2.0f;
} // namespace

RoundMeter::RoundMeter()
{
    startTimer (repaintIntervalMs);
    // Called here so the ring measures hold values before the first layout.
    resized();
}

RoundMeter::~RoundMeter() { stopTimer(); }

void RoundMeter::resized()
{
    // Integer division comes before the conversion: a width of 28 gives offset 7 and diameter 14,
    // a circle with 7 pixels free on each side.
    ringOffset = static_cast<float> (getWidth() / 4);
    ringDiameter = static_cast<float> (getWidth() / 2);
}

void RoundMeter::timerCallback()
{
    const juce::MessageManagerLock lock;
    repaint();
}

void RoundMeter::paint (juce::Graphics& g)
{
    paintRings (g, outputLevel.load (std::memory_order_relaxed), outputRingColour, true);
    paintRings (g, inputLevel.load (std::memory_order_relaxed), inputRingColour, false);
}

std::vector<RoundMeter::Ring> RoundMeter::ringsFor (float level, bool growOutward) const
{
    // With meterScale 2.55, a level of 4 gives 2.55 rings and a step of 100, so three rings with
    // alpha 255, 155 and 55; on a 28-pixel meter the outward rings sit at 7, 6, 5 with diameters
    // 14, 16, 18, and the inward ones at 7, 7, 8 with diameters 14, 13, 12.
    const float rings = level * 0.25f * meterScale;

    // A level that is not a number has no ring count: draw nothing rather than convert it.
    if (!std::isfinite (rings))
        return {};

    const float step = 255.0f / rings;
    // Capping the count at ringOffset keeps ringOffset - i at or above 0, so outward rings never
    // start outside the component.
    const float count = juce::jmin (rings, ringOffset);

    std::vector<Ring> result;
    // A negative level draws nothing; a level of 0 still gives one ring at i = 0, with alpha 0
    // because its step is infinite.
    if (count < 0.0f)
        return result;

    for (int i = 0; static_cast<float> (i) <= count; ++i)
    {
        const auto alpha =
            std::isfinite (step) ? static_cast<juce::uint32> (255.0f - static_cast<float> (i) * step) : 0u;
        const int position = growOutward ? static_cast<int> (ringOffset - static_cast<float> (i))
                                         : static_cast<int> (ringOffset + static_cast<float> (i / 2));
        const int diameter = growOutward ? static_cast<int> (ringDiameter + 2.0f * static_cast<float> (i))
                                         : static_cast<int> (ringDiameter - static_cast<float> (i));
        result.push_back ({ alpha, position, diameter });
    }
    return result;
}

void RoundMeter::paintRings (juce::Graphics& g, float level, juce::uint32 rgb, bool growOutward) const
{
    for (const auto& ring : ringsFor (level, growOutward))
    {
        // The alpha goes into the top byte of the ARGB value, above the 24-bit colour.
        g.setColour (juce::Colour ((ring.alpha << 24) | rgb));
        g.drawEllipse (static_cast<float> (ring.position), static_cast<float> (ring.position),
                       static_cast<float> (ring.diameter), static_cast<float> (ring.diameter), ringThickness);
    }
}
