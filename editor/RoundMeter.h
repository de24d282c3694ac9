#pragma once

#include <atomic>
#include <juce_gui_basics/juce_gui_basics.h>
#include <vector>

/** Input and output level as two families of concentric rings: orange output rings grow
    outward from a base circle, teal input rings shrink inward from it. The processor owns
    the meter, so its levels survive the editor; the audio callback writes them. */
class RoundMeter : public juce::Component, public juce::Timer
{
public:
    RoundMeter();
    ~RoundMeter() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;

    // Written by the audio thread and by each new editor, read by paint: no ordering
    // between the four is needed, a mixed set only affects one drawn frame.
    std::atomic<float> inputLevel { 0.0f };
    std::atomic<float> outputLevel { 0.0f };
    std::atomic<float> previousInputLevel { 0.0f };
    std::atomic<float> previousOutputLevel { 0.0f };

    struct Ring
    {
        juce::uint32 alpha;
        int position; // x and y of the ring's square
        int diameter;
    };

    /** The rings of one family for a level, in drawing order: the output family grows
        outward from the base circle, the input family shrinks inward. */
    std::vector<Ring> ringsFor (float level, bool growOutward) const;

    float ringOffset = 0.0f;
    float ringDiameter = 0.0f;
    /** Rings per unit of quarter level. */
    float meterScale = 2.55f;

private:
    void paintRings (juce::Graphics& g, float level, juce::uint32 rgb, bool growOutward) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RoundMeter)
};
