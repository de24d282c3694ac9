/*
 * Checks the CLAP build's audio against expectations through the test host. One test feeds an
 * impulse to it and to the VST3 build loaded through JUCE, with the same parameter values, and
 * requires bit-identical stereo output plus a tail still audible half a second in. Other tests
 * cover four cases: where a parameter event lands inside a block, separate versus in-place output
 * buffers, the bypass parameter switched by three routes, and events in a zero-frame block.
 * impulseResponse gives both formats the same feeding, and every test builds its own TestHost and
 * ClapInstance, so no state carries between tests.
 */
#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <string>
#include <vector>

#include "ClapTestHost.h"

namespace
{
// Also sets the end of the tail check: sampleRate / 2 = 24000 frames is half a second.
constexpr double sampleRate = 48000.0;
constexpr std::uint32_t blockFrames = 512;

// Normalised values, away from every default.
const std::pair<const char*, float> chosenParameters[] = {
    { "input", 0.8f }, { "pre-delay", 0.1f }, { "size", 0.6f },   { "density", 0.4f },
    { "decay", 0.7f }, { "mix", 0.8f },       { "output", 0.9f },
};

using Stereo = std::pair<std::vector<float>, std::vector<float>>;

// Calls processBlock once per block on a fresh stereo buffer that it processes in place, and
// appends both channels to the response, so the result holds blocks × blockFrames frames per
// channel. Only frame 0 of block 0 is non-zero, so everything after that is the plug-in's own
// tail.
Stereo impulseResponse (const std::function<void (Stereo&)>& processBlock, int blocks)
{
    Stereo response;
    for (int block = 0; block < blocks; ++block)
    {
        // A new zeroed buffer each block keeps the previous block's output from being fed back in
        // as input.
        Stereo buffer { std::vector<float> (blockFrames, 0.0f), std::vector<float> (blockFrames, 0.0f) };
        if (block == 0)
            buffer.first[0] = 1.0f;
        // The callback overwrites the buffer with output, which is what gets appended below.
        processBlock (buffer);
        response.first.insert (response.first.end(), buffer.first.begin(), buffer.first.end());
        response.second.insert (response.second.end(), buffer.second.begin(), buffer.second.end());
    }
    return response;
}

// Sends all chosen parameter values in one flush before activation, so the very first processed
// block already runs with them.
Stereo clapImpulseResponse (int blocks)
{
    TestHost host;
    ClapInstance instance (host);
    InputEvents events;
    for (const auto& [id, value] : chosenParameters)
        events.addParameterValue (0, hostIdOf (id), value);
    instance.flush (events);
    // EXPECT rather than ASSERT because the function must return a value; a failed start then
    // shows up again as a mismatch in the comparison.
    EXPECT_TRUE (instance.activateAndStart (sampleRate, blockFrames));

    return impulseResponse (
        [&] (Stereo& buffer) {
            // In-place processing with no event list; the parameters were already set by the flush
            // above.
            instance.process ({ buffer.first.data(), buffer.second.data() }, blockFrames);
        },
        blocks);
}

// Scans the built VST3 file with every default JUCE format and requires exactly one description.
// On any failure it returns an empty response, so the test's size check fails instead of indexing
// past the end.
Stereo vst3ImpulseResponse (int blocks)
{
    juce::AudioPluginFormatManager formats;
    formats.addDefaultFormats();
    juce::OwnedArray<juce::PluginDescription> descriptions;
    for (auto* format : formats.getFormats())
        format->findAllTypesForFile (descriptions, AMBRIVOX_VST3_PATH);
    EXPECT_EQ (descriptions.size(), 1);
    if (descriptions.isEmpty())
        return {};

    juce::String error;
    auto instance = formats.createPluginInstance (*descriptions[0], sampleRate, static_cast<int> (blockFrames), error);
    EXPECT_NE (instance, nullptr) << error;
    if (instance == nullptr)
        return {};

    // Matches by parameter name, up to 100 characters and lower-cased, against the CLAP ids in
    // chosenParameters. A name that matches none of them keeps its default, and the sample
    // comparison then shows it.
    for (auto* parameter : instance->getParameters())
        for (const auto& [id, value] : chosenParameters)
            if (parameter->getName (100).toLowerCase() == juce::String (id))
                parameter->setValueNotifyingHost (value);

    // prepareToPlay must come before the first processBlock; releaseResources closes that pairing
    // once all blocks are done.
    instance->prepareToPlay (sampleRate, static_cast<int> (blockFrames));
    juce::MidiBuffer midi;

    auto response = impulseResponse (
        [&] (Stereo& buffer)
        {
            // As the CLAP plug-in does for itself: the audio thread flushes subnormals.
            const juce::ScopedNoDenormals noDenormals;
            float* channels[] = { buffer.first.data(), buffer.second.data() };
            // The AudioBuffer refers to the two vectors' memory, so processBlock writes straight
            // into the buffer that impulseResponse appends.
            juce::AudioBuffer<float> audio (channels, 2, static_cast<int> (blockFrames));
            instance->processBlock (audio, midi);
        },
        blocks);

    instance->releaseResources();
    return response;
}

TEST (ClapAudio, AnImpulseGivesTheSameReverbTailAsTheVst3)
{
    // 100 blocks of 512 frames is 51200 frames at 48 kHz.
    constexpr int blocks = 100; // a little over a second
    const auto clap = clapImpulseResponse (blocks);
    const auto vst3 = vst3ImpulseResponse (blocks);
    // Sizes differ only if the VST3 could not be loaded; asserting here keeps the indexed loop
    // below in range.
    ASSERT_EQ (clap.first.size(), vst3.first.size());

    for (std::size_t i = 0; i < clap.first.size(); ++i)
    {
        // Exact float equality, not a tolerance: both builds must compute the same samples.
        ASSERT_EQ (clap.first[i], vst3.first[i]) << "left, frame " << i;
        ASSERT_EQ (clap.second[i], vst3.second[i]) << "right, frame " << i;
    }

    // And it is a tail: still sounding half a second later.
    float lateLevel = 0.0f;
    // Scans the left channel from frame 24000 to the end (frame 51199), roughly the last 0.57 s.
    for (std::size_t i = static_cast<std::size_t> (sampleRate / 2); i < clap.first.size(); ++i)
        lateLevel = std::max (lateLevel, std::abs (clap.first[i]));
    // A peak above 1e-4, about −80 dBFS, counts as still sounding.
    EXPECT_GT (lateLevel, 1.0e-4f);
}

// A noise block through an instance whose mix drops to 0 at the given frame, or never.
Stereo withMixDropAt (std::optional<std::uint32_t> frame, bool splitBlockThere = false)
{
    // Every call builds a fresh instance and the same noise, so calls differ only in where and how
    // the mix event arrives.
    TestHost host;
    ClapInstance instance (host);
    EXPECT_TRUE (instance.activateAndStart (sampleRate, blockFrames));

    // The fixed seed gives identical noise on every call, which lets outputs from separate calls
    // be compared.
    juce::Random random (42);
    // 256 frames, half the maximum block size given at activation.
    Stereo buffer { std::vector<float> (256), std::vector<float> (256) };
    for (std::size_t i = 0; i < 256; ++i)
    {
        buffer.first[i] = random.nextFloat() - 0.5f;
        buffer.second[i] = random.nextFloat() - 0.5f;
    }

    InputEvents events;
    if (frame.has_value())
        events.addParameterValue (splitBlockThere ? 0 : *frame, hostIdOf ("mix"), 0.0);

    // The split run is the reference for a change exactly at *frame: the first call, with an empty
    // event list, covers frames [0, *frame), and the second covers [*frame, 256) with the event at
    // its start.
    if (splitBlockThere)
    {
        const InputEvents none;
        instance.process ({ buffer.first.data(), buffer.second.data() }, *frame, &none);
        instance.process ({ buffer.first.data() + *frame, buffer.second.data() + *frame }, 256 - *frame, &events);
    }
    else
    {
        // Unsplit: all 256 frames in one call with the event at *frame, so the plug-in itself
        // decides where inside the block it takes effect.
        instance.process ({ buffer.first.data(), buffer.second.data() }, 256, &events);
    }
    return buffer;
}

TEST (ClapAudio, ParameterEventsTakeEffectAtTheEngineBlockThatHoldsTheirFrame)
{
    const auto unchanged = withMixDropAt (std::nullopt);
    const auto splitAt96 = withMixDropAt (96, true);

    // Frames 96 to 111 form one engine block: an event anywhere in it acts from frame 96.
    for (const std::uint32_t frame : { 96u, 100u, 111u })
        EXPECT_EQ (withMixDropAt (frame), splitAt96) << "event at frame " << frame;

    // Frame 112 starts the next engine block, so the drop acts 16 frames later and the output
    // differs.
    EXPECT_NE (withMixDropAt (112), splitAt96);
    // Shows the mix drop changes the output at all; without this the equalities above could hold
    // trivially.
    EXPECT_NE (splitAt96, unchanged);

    // The first 96 frames match the run without an event, so the drop never acts before the block
    // that holds it.
    for (std::size_t i = 0; i < 96; ++i)
        ASSERT_EQ (splitAt96.first[i], unchanged.first[i]) << "before the event, frame " << i;
}

TEST (ClapAudio, SeparateOutputBuffersGiveWhatInPlaceProcessingGives)
{
    // Runs the same input once in place and once into separate output buffers, and returns
    // whatever buffers hold the result.
    const auto run = [] (bool inPlace)
    {
        TestHost host;
        ClapInstance instance (host);
        EXPECT_TRUE (instance.activateAndStart (sampleRate, blockFrames));
        std::vector<float> left (blockFrames, 0.0f), right (blockFrames, 0.0f);
        left[0] = 1.0f;
        // A second non-zero sample at frame 3 on the right makes the two channels differ, so
        // swapped or copied channels would show.
        right[3] = -0.5f;
        const auto input = std::make_pair (left, right);
        // Filled with 9.0 so any output frame the plug-in leaves unwritten differs from the
        // in-place result.
        std::vector<float> outLeft (blockFrames, 9.0f), outRight (blockFrames, 9.0f);

        if (inPlace)
        {
            instance.process ({ left.data(), right.data() }, blockFrames);
            return std::make_pair (left, right);
        }

        // Writes into outLeft and outRight while left and right must stay as they were.
        instance.process ({ left.data(), right.data() }, blockFrames, nullptr, nullptr,
                          { outLeft.data(), outRight.data() });
        EXPECT_EQ (std::make_pair (left, right), input) << "the input buffers were written";
        return std::make_pair (outLeft, outRight);
    };

    // Each run has its own host and instance, so the two results can be compared directly.
    EXPECT_EQ (run (false), run (true));
}

// The host switches the plug-in's "Bypass" (the parameter it may show as its own bypass)
// with no editor open: in a process call, through a flush while processing is stopped, or by
// loading a saved state. Bypassed, the input comes back bit-identical and the reverb stands
// still; switched off again, the tail goes on as in an instance never bypassed.
TEST (ClapAudio, BypassParameterGatesTheAudioWithNoEditorOpen)
{
    // Builds a throwaway instance, switches bypass through a flush without activating it, and
    // saves its state for the "state" route to load.
    const auto stateWithBypass = [] (bool on)
    {
        TestHost host;
        ClapInstance source (host);
        InputEvents events;
        events.addParameterValue (0, hostIdOf ("bypass"), on ? 1.0 : 0.0);
        source.flush (events);
        return source.saveState();
    };
    const auto bypassOnState = stateWithBypass (true), bypassOffState = stateWithBypass (false);

    // name labels each route's failures through SCOPED_TRACE; switchBypass performs that route's
    // switch on the given instance.
    struct Route
    {
        const char* name;
        std::function<void (ClapInstance&, bool on)> switchBypass;
    };
    const Route routes[] = {
        { "process event",
          [] (ClapInstance& instance, bool on)
          {
              InputEvents events;
              events.addParameterValue (0, hostIdOf ("bypass"), on ? 1.0 : 0.0);
              // A process call with no audio and zero frames that carries only the bypass event.
              instance.process ({}, 0, &events);
          } },
        { "flush",
          [] (ClapInstance& instance, bool on)
          {
              InputEvents events;
              events.addParameterValue (0, hostIdOf ("bypass"), on ? 1.0 : 0.0);
              instance.plugin->stop_processing (instance.plugin);
              instance.flush (events);
              EXPECT_TRUE (instance.plugin->start_processing (instance.plugin));
          } },
        { "state", [&] (ClapInstance& instance, bool on)
          { EXPECT_TRUE (instance.loadState (on ? bypassOnState : bypassOffState)); } },
    };

    for (const auto& route : routes)
    {
        SCOPED_TRACE (route.name);
        TestHost host;
        // uninterrupted gets the same impulse but is never bypassed, giving the tail that bypassed
        // must reproduce after bypass is switched off.
        ClapInstance bypassed (host), uninterrupted (host);
        ASSERT_TRUE (bypassed.activateAndStart (sampleRate, blockFrames));
        ASSERT_TRUE (uninterrupted.activateAndStart (sampleRate, blockFrames));

        Stereo impulse { std::vector<float> (blockFrames, 0.0f), std::vector<float> (blockFrames, 0.0f) };
        impulse.first[0] = 1.0f;
        auto other = impulse;
        // Both instances take the same impulse, so their reverb state is identical before the
        // bypass.
        bypassed.process ({ impulse.first.data(), impulse.second.data() }, blockFrames);
        uninterrupted.process ({ other.first.data(), other.second.data() }, blockFrames);

        route.switchBypass (bypassed, true);
        juce::Random random (11);
        // During these 8 noise blocks only the bypassed instance runs. If its reverb moved at all,
        // its tail would later drift from uninterrupted, which is idle for those blocks.
        for (int block = 0; block < 8; ++block)
        {
            Stereo input { std::vector<float> (blockFrames), std::vector<float> (blockFrames) };
            for (std::uint32_t i = 0; i < blockFrames; ++i)
            {
                input.first[i] = random.nextFloat() - 0.5f;
                input.second[i] = random.nextFloat() - 0.5f;
            }
            auto buffer = input;
            bypassed.process ({ buffer.first.data(), buffer.second.data() }, blockFrames);
            ASSERT_EQ (buffer, input) << "block " << block;
        }

        // From here both instances process silence in lockstep, so equal blocks mean the bypassed
        // reverb resumed exactly where it stopped.
        route.switchBypass (bypassed, false);
        float tailPeak = 0.0f;
        for (int block = 0; block < 8; ++block)
        {
            Stereo tail { std::vector<float> (blockFrames, 0.0f), std::vector<float> (blockFrames, 0.0f) };
            auto expected = tail;
            bypassed.process ({ tail.first.data(), tail.second.data() }, blockFrames);
            uninterrupted.process ({ expected.first.data(), expected.second.data() }, blockFrames);
            ASSERT_EQ (tail, expected) << "block " << block;
            for (const auto sample : expected.first)
                tailPeak = std::max (tailPeak, std::abs (sample));
        }
        // A non-zero peak rules out a pass where both outputs are simply silent.
        EXPECT_GT (tailPeak, 0.0f);
    }
}

// A block of zero frames still has to apply its input events.
TEST (ClapAudio, AnEmptyBlockStillTakesItsEvents)
{
    TestHost host;
    ClapInstance instance (host);
    ASSERT_TRUE (instance.activateAndStart (sampleRate, blockFrames));

    InputEvents events;
    events.addParameterValue (0, hostIdOf ("pre-delay"), 0.5);
    // Zero-initialised, so the block has no audio buffers and no output events; only in_events is
    // set.
    clap_process_t block {};
    block.frames_count = 0;
    block.in_events = events.get();
    EXPECT_EQ (instance.plugin->process (instance.plugin, &block), CLAP_PROCESS_CONTINUE);

    double value = 0.0;
    // Reads the value back through the params extension to check the event was applied.
    ASSERT_TRUE (instance.params().get_value (instance.plugin, hostIdOf ("pre-delay"), &value));
    EXPECT_NEAR (value, 0.5, 1.0e-3);
}
} // namespace
