/*
 * Renders four fixed settings through the processor harness in host blocks of 441 frames,
 * interleaving left and right and joining the settings into one stream. The first test either
 * rewrites the stored reference from that stream or compares it with the file word by word. The
 * second test checks that each setting still has signal well after the input burst.
 */
#include "ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>

// Renders fixed signals through the processor and compares every sample with the stored
// reference. A change that is meant to alter the sound rewrites the reference with
//     AMBRIVOX_UPDATE_GOLDEN=1 ctest -R GoldenRender
// and the new file is committed with that change.
namespace
{
constexpr int renderFrames = 6144;
constexpr int hostBlock = 441; // not a multiple of 16: exercises partial engine blocks

struct Setting
{
    const char* name;
    double sampleRate;
    float input, preDelay, size, density, decay, mix, output;
};

const Setting settings[] = {
    { "defaults at 44.1 kHz", 44100.0, 1.0f, 0.0f, 0.833f, 0.5f, 0.33f, 1.0f, 1.0f },
    { "defaults at 48 kHz", 48000.0, 1.0f, 0.0f, 0.833f, 0.5f, 0.33f, 1.0f, 1.0f },
    { "largest at 44.1 kHz", 44100.0, 1.5f, 20.0f, 1.0f, 0.8f, 0.8f, 1.0f, 1.5f },
    { "smallest room at 48 kHz", 48000.0, 0.5f, 0.0f, 0.33f, 0.0f, 0.212f, 0.5f, 0.5f },
};

// An impulse on the left, then a short burst of noise on both channels, from a generator
// whose numbers do not depend on the standard library.
void makeInput (std::vector<float>& left, std::vector<float>& right)
{
    left.assign (renderFrames, 0.0f);
    right.assign (renderFrames, 0.0f);
    left[0] = 1.0f;
    // The generator runs in unsigned 32-bit arithmetic, so it wraps the same way everywhere; its
    // top 24 bits scaled by 2^-24 give an exact float in [0, 1), then mapped to [-1, 1).
    std::uint32_t state = 12345u;
    // The burst covers frames 1000 to 1511, 512 frames on each channel.
    for (int i = 1000; i < 1512; ++i)
    {
        state = state * 1664525u + 1013904223u;
        left[size_t (i)] = float (state >> 8) / float (1u << 24) * 2.0f - 1.0f;
        state = state * 1664525u + 1013904223u;
        right[size_t (i)] = float (state >> 8) / float (1u << 24) * 2.0f - 1.0f;
    }
}

std::vector<float> render (const Setting& setting)
{
    ProcessorHarness harness (setting.sampleRate, hostBlock);
    harness.setReal ("input", setting.input);
    harness.setReal ("pre-delay", setting.preDelay);
    harness.setReal ("size", setting.size);
    harness.setReal ("density", setting.density);
    harness.setReal ("decay", setting.decay);
    harness.setReal ("mix", setting.mix);
    harness.setReal ("output", setting.output);

    std::vector<float> left, right;
    makeInput (left, right);
    std::vector<float> interleaved;
    // 6144 frames make 13 full blocks of 441 and a last one of 6144 - 5733 = 411 frames.
    for (int offset = 0; offset < renderFrames; offset += hostBlock)
    {
        const int frames = std::min (hostBlock, renderFrames - offset);
        std::vector<float> blockLeft (left.begin() + offset, left.begin() + offset + frames);
        std::vector<float> blockRight (right.begin() + offset, right.begin() + offset + frames);
        harness.process (blockLeft, blockRight);
        for (int i = 0; i < frames; ++i)
        {
            interleaved.push_back (blockLeft[size_t (i)]);
            interleaved.push_back (blockRight[size_t (i)]);
        }
    }
    return interleaved;
}

const char* referencePath() { return AMBRIVOX_GOLDEN_DIR "/render-f32le.bin"; }

bool updating()
{
    // Only the exact value 1 rewrites; an unset variable, an empty value or any other text
    // compares.
    const char* value = std::getenv ("AMBRIVOX_UPDATE_GOLDEN");
    return value != nullptr && std::strcmp (value, "1") == 0;
}

std::vector<std::uint32_t> bitsOf (const std::vector<float>& samples)
{
    std::vector<std::uint32_t> bits (samples.size());
    // Copying the bytes gives each float's bit pattern without reading it through an integer
    // pointer.
    std::memcpy (bits.data(), samples.data(), samples.size() * sizeof (float));
    return bits;
}

TEST (GoldenRender, EverySampleMatchesTheReference)
{
    std::vector<float> all;
    for (const auto& setting : settings)
    {
        const auto samples = render (setting);
        all.insert (all.end(), samples.begin(), samples.end());
    }

    if (updating())
    {
        std::ofstream out (referencePath(), std::ios::binary | std::ios::trunc);
        for (const auto bits : bitsOf (all))
        {
            // Bytes go out low first whatever the machine's byte order, matching how they are put
            // together when read back.
            const unsigned char bytes[] = { (unsigned char) bits, (unsigned char) (bits >> 8),
                                            (unsigned char) (bits >> 16), (unsigned char) (bits >> 24) };
            out.write (reinterpret_cast<const char*> (bytes), 4);
        }
        ASSERT_TRUE (out.good()) << referencePath();
        // Skipped rather than passed, since a fresh file compared with itself would prove nothing.
        GTEST_SKIP() << "reference rewritten: " << referencePath();
    }

    std::ifstream in (referencePath(), std::ios::binary);
    ASSERT_TRUE (in.good()) << referencePath();
    std::vector<std::uint32_t> expected;
    unsigned char bytes[4];
    while (in.read (reinterpret_cast<char*> (bytes), 4))
        expected.push_back (std::uint32_t (bytes[0]) | std::uint32_t (bytes[1]) << 8 | std::uint32_t (bytes[2]) << 16
                            | std::uint32_t (bytes[3]) << 24);
    // Checked first, so the loop below stays inside expected.
    ASSERT_EQ (expected.size(), all.size());

    const auto actual = bitsOf (all);
    // Each setting gives 2 * 6144 = 12288 words, so word 12289 is setting 1, frame 0, right.
    const std::size_t perSetting = all.size() / std::size (settings);
    for (std::size_t i = 0; i < actual.size(); ++i)
        ASSERT_EQ (actual[i], expected[i])
            << settings[i / perSetting].name << ", frame " << (i % perSetting) / 2 << (i % 2 == 0 ? " left" : " right");
}

TEST (GoldenRender, RendersAreNotTrivial)
{
    for (const auto& setting : settings)
    {
        const auto samples = render (setting);
        float peakAfterBurst = 0.0f;
        // Index 3200 is frame 1600, 88 frames after the burst ends, so anything above the
        // threshold there comes from the processing.
        for (std::size_t i = 2 * 1600; i < samples.size(); ++i)
            peakAfterBurst = std::max (peakAfterBurst, std::abs (samples[i]));
        EXPECT_GT (peakAfterBurst, 1e-4f) << setting.name << ": no reverb tail";
    }
}
} // namespace
