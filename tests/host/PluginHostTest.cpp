/*
 * Loads the built plug-in through JUCE's own VST3 and VST2 hosting and checks it the way a host
 * sees it: its description, its eight parameters and defaults, processing at several rates and
 * block sizes, the reverb tail, saved state, and every route to bypass. The PluginHost fixture
 * scans the file of each entry in hostedFormats, requires exactly one description, and load()
 * creates fresh instances from it, so tests that need an instance start from defaults. Tests that
 * process audio call prepareToPlay before processBlock and releaseResources at the end. The
 * Vst2Plugin tests skip the fixture: they load the VST2 build with loadVst2() and call its AEffect
 * dispatcher directly, with opcode numbers held in local constants.
 */
#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
// One build of the plug-in to host: the display name used in case names, the name JUCE gives the
// format, and the path of the built file.
struct HostedFormat
{
    const char* name;
    // Compared with AudioPluginFormat::getName() in SetUp to pick which of the default formats
    // scans the file.
    const char* jucePluginFormat;
    const char* path;
    bool addsHostBypass; // the VST3 wrapper appends its own "Bypass" parameter
};

// Lets gtest print the parameter as its short name instead of raw bytes.
void PrintTo (const HostedFormat& format, std::ostream* out) { *out << format.name; }

// Each entry runs every PluginHost test once; only the VST3 entry expects the extra wrapper
// parameter.
const HostedFormat hostedFormats[] = {
    { "VST3", "VST3", AMBRIVOX_VST3_PATH, true },
    { "VST2", "VST", AMBRIVOX_VST2_PATH, false },
};

// Used by load() and by each prepareToPlay below, unless a test picks other values.
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

struct ExpectedParameter
{
    const char* name;
    float defaultNormalised;
};

// Order matters: entry i is compared with the instance's parameter i. Defaults are written in the
// form (x − a) / (b − a); Size, for example, gives 0.503 / 0.67 ≈ 0.751, and Input gives 1 / 1.5 ≈
// 0.667, each checked within 1e-5.
const ExpectedParameter expectedParameters[] = {
    { "Input", 1.0f / 1.5f },
    { "Pre-Delay", 0.0f },
    { "Size", (0.833f - 0.33f) / (1.0f - 0.33f) },
    { "Density", 0.5f / 0.8f },
    { "Decay", (0.33f - 0.212f) / (0.8f - 0.212f) },
    { "Mix", 1.0f },
    { "Output", 1.0f / 1.5f },
    { "Bypass", 0.0f },
};

// Each TEST_P case gets a new fixture, so the format manager and the scanned description are
// rebuilt for every test.
class PluginHost : public testing::TestWithParam<HostedFormat>
{
protected:
    void SetUp() override
    {
        formatManager.addDefaultFormats();
        // Checked before scanning so that a missing build reports its path rather than only an
        // empty description list.
        ASSERT_TRUE (juce::File (GetParam().path).exists()) << GetParam().path;

        for (auto* format : formatManager.getFormats())
            if (format->getName() == GetParam().jucePluginFormat)
                format->findAllTypesForFile (descriptions, GetParam().path);

        // Zero means the format did not recognise the file; more than one would make
        // descriptions[0] ambiguous.
        ASSERT_EQ (descriptions.size(), 1);
    }

    std::unique_ptr<juce::AudioPluginInstance> load()
    {
        juce::String error;
        auto instance = formatManager.createPluginInstance (*descriptions[0], sampleRate, blockSize, error);
        // EXPECT rather than ASSERT, since gtest's fatal assertions only work in functions
        // returning void; callers assert on the null result themselves.
        EXPECT_NE (instance, nullptr) << error;
        return instance;
    }

    juce::AudioPluginFormatManager formatManager;
    juce::OwnedArray<juce::PluginDescription> descriptions;
};

TEST_P (PluginHost, DescribesItselfAsTheEffect)
{
    // Taken from the scan alone; this test creates no instance.
    const auto& description = *descriptions[0];
    EXPECT_EQ (description.name, "Ambrivox");
    EXPECT_EQ (description.manufacturerName, "Brekkon");
    EXPECT_TRUE (description.version.startsWith ("1.2.0")) << description.version; // VST2 hosts show four parts
    EXPECT_FALSE (description.isInstrument);
    EXPECT_EQ (description.numInputChannels, 2);
    EXPECT_EQ (description.numOutputChannels, 2);

    // Only VST3 descriptions are checked for a category, only VST2 ones for the unique id.
    if (juce::String (GetParam().name) == "VST3")
        EXPECT_TRUE (description.category.contains ("Fx")) << description.category;
    else
        EXPECT_EQ (description.uniqueId, 0x5A51564B); // "ZQVK", first character in the highest byte
}

TEST_P (PluginHost, ShowsTheEightParametersInOrderWithTheirDefaults)
{
    auto instance = load();
    ASSERT_NE (instance, nullptr);

    const auto& parameters = instance->getParameters();
    // The VST3 wrapper's appended parameter makes nine; the first eight are the plug-in's own in
    // both formats.
    const int expectedCount = GetParam().addsHostBypass ? 9 : 8;
    ASSERT_EQ (parameters.size(), expectedCount);

    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ (parameters[i]->getName (100), expectedParameters[i].name) << i;
        EXPECT_NEAR (parameters[i]->getValue(), expectedParameters[i].defaultNormalised, 1.0e-5f)
            << expectedParameters[i].name;
    }

    // Only the appended parameter's name is checked, not its value.
    if (GetParam().addsHostBypass)
        EXPECT_EQ (parameters[8]->getName (100), "Bypass");
}

// As a host does over a session: the same instance prepared again at other rates and block
// sizes, parameters automated between blocks, and the output always finite.
TEST_P (PluginHost, ProcessesAtEveryRateAndBlockSizeWhileParametersMove)
{
    auto instance = load();
    ASSERT_NE (instance, nullptr);

    juce::MidiBuffer midi;
    // A fixed seed makes the sequence of samples and parameter values the same on every run, so a
    // failure repeats.
    juce::Random random (1234);
    // Indices 0 to 6 are drawn below: nextInt (7) never reaches 7, the plug-in's Bypass, nor 8,
    // the VST3 wrapper's parameter.
    const auto& parameters = instance->getParameters();

    for (const double rate : { 44100.0, 48000.0, 96000.0 })
    {
        for (const int frames : { 1, 17, 512, 4096 })
        {
            // The same instance is prepared again for each of the twelve rate and block-size
            // pairs, with releaseResources between them.
            instance->prepareToPlay (rate, frames);
            juce::AudioBuffer<float> buffer (2, frames);

            // At least 8192 frames and at least four blocks per pair: 1 frame gives 8192 blocks,
            // 17 gives 481, 512 gives 16, 4096 gives max (4, 2) = 4.
            for (int block = 0; block < juce::jmax (4, 8192 / frames); ++block)
            {
                for (int channel = 0; channel < 2; ++channel)
                    for (int i = 0; i < frames; ++i)
                        buffer.setSample (channel, i, random.nextFloat() * 0.5f - 0.25f);

                // Every parameter but the bypass, which would stop the processing.
                parameters[random.nextInt (7)]->setValueNotifyingHost (random.nextFloat());
                // The parameter change lands just before the block, as host automation between
                // blocks would.
                instance->processBlock (buffer, midi);

                // ASSERT stops at the first non-finite sample, naming rate, block size and block.
                for (int channel = 0; channel < 2; ++channel)
                    for (int i = 0; i < frames; ++i)
                        ASSERT_TRUE (std::isfinite (buffer.getSample (channel, i)))
                            << rate << " Hz, " << frames << " frames, block " << block;
            }

            instance->releaseResources();
        }
    }
}

TEST_P (PluginHost, AnImpulseComesBackAsAReverbTail)
{
    auto instance = load();
    ASSERT_NE (instance, nullptr);
    instance->prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    buffer.clear();
    // A single unit sample on the left channel only; the right input stays silent.
    buffer.setSample (0, 0, 1.0f);
    instance->processBlock (buffer, midi);

    // At the default mix the dry impulse is gone; what sounds at once is the pre-delayed sum
    // of both inputs, scaled like the wet signal.
    EXPECT_FLOAT_EQ (buffer.getSample (0, 0), -0.125f * 0.9710078239440918f);
    // The right channel is checked too: it got no input, so an equal first sample there is what
    // shows both inputs are summed.
    EXPECT_FLOAT_EQ (buffer.getSample (1, 0), -0.125f * 0.9710078239440918f);

    float tailPeak = 0.0f;
    // Blocks 1 to 19 of silence, 19 × 512 = 9728 samples or about 0.2 s at 48 kHz; any peak above
    // 1e-4 in them counts as a tail.
    for (int block = 1; block < 20; ++block)
    {
        buffer.clear();
        instance->processBlock (buffer, midi);
        tailPeak = juce::jmax (tailPeak, buffer.getMagnitude (0, 0, blockSize), buffer.getMagnitude (1, 0, blockSize));
    }
    EXPECT_GT (tailPeak, 1.0e-4f);

    instance->releaseResources();
}

TEST_P (PluginHost, StateSavedByOneInstanceRestoresEveryParameterInAnother)
{
    auto source = load();
    ASSERT_NE (source, nullptr);

    // Index 7 is the plug-in's Bypass, set to 1 here, so the restored state must carry bypass on
    // as well.
    const float chosen[] = { 0.1f, 0.25f, 0.3f, 0.45f, 0.5f, 0.65f, 0.9f, 1.0f };
    for (int i = 0; i < 8; ++i)
        source->getParameters()[i]->setValueNotifyingHost (chosen[i]);

    juce::MemoryBlock state;
    source->getStateInformation (state);
    ASSERT_GT (state.getSize(), 0u);

    auto target = load();
    ASSERT_NE (target, nullptr);
    target->setStateInformation (state.getData(), static_cast<int> (state.getSize()));

    // Compared with what the source reports rather than with chosen, so rounding the plug-in
    // applies to a set value does not fail the test.
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR (target->getParameters()[i]->getValue(), source->getParameters()[i]->getValue(), 1.0e-6f)
            << expectedParameters[i].name;
}

// What a host may do between two renders of the same instance, and whether the second render
// may still carry the tail of the first.
struct BetweenRenders
{
    const char* name;
    std::function<void (juce::AudioPluginInstance&)> act;
    // True when the renders after the action must be exactly silent, false when the tail must
    // still sound above 1e-3.
    bool clearsTheTail;
};

// The first three entries reset or prepare again, at the same or a different rate; the last calls
// nothing on the instance and stands for a transport stop.
const BetweenRenders betweenRenders[] = {
    { "reset", [] (juce::AudioPluginInstance& i) { i.reset(); }, true },
    { "release and prepare",
      [] (juce::AudioPluginInstance& i)
      {
          i.releaseResources();
          i.prepareToPlay (sampleRate, blockSize);
      },
      true },
    { "release and prepare at another rate",
      [] (juce::AudioPluginInstance& i)
      {
          i.releaseResources();
          i.prepareToPlay (44100.0, blockSize);
      },
      true },
    { "transport stop", [] (juce::AudioPluginInstance&) {}, false },
};

TEST_P (PluginHost, ResetAndANewPrepareClearTheTailATransportStopKeepsIt)
{
    for (const auto& between : betweenRenders)
    {
        SCOPED_TRACE (between.name);
        // A new instance per entry, so no tail from the previous entry carries over.
        auto instance = load();
        ASSERT_NE (instance, nullptr);
        instance->prepareToPlay (sampleRate, blockSize);

        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        juce::Random random (3);
        // Twenty blocks of noise, 10240 samples, fill the reverb before the action under test.
        for (int block = 0; block < 20; ++block)
        {
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (channel, i, random.nextFloat() - 0.5f);
            instance->processBlock (buffer, midi);
        }

        between.act (*instance);

        float peak = 0.0f;
        // 100 silent blocks, 51200 samples or about 1.07 s at 48 kHz, keeping the peak of both
        // channels.
        for (int block = 0; block < 100; ++block)
        {
            buffer.clear();
            instance->processBlock (buffer, midi);
            peak = juce::jmax (peak, buffer.getMagnitude (0, 0, blockSize), buffer.getMagnitude (1, 0, blockSize));
        }

        // An exact zero: a cleared reverb may not leave even a tiny residue.
        if (between.clearsTheTail)
            EXPECT_EQ (peak, 0.0f);
        else
            EXPECT_GT (peak, 1.0e-3f);

        instance->releaseResources();
    }
}

// A VST2 host calls the plug-in by opcode number. These are the standard numbers, whatever the
// interface headers on this machine call them.
namespace vst2
{
#include <pluginterfaces/vst2.x/aeffectx.h>
}

// Passed to the dispatcher as plain numbers, so the test does not depend on which names the
// installed aeffectx.h gives these opcodes.
constexpr int standardSetBypass = 44;
constexpr int standardCanDo = 51;
constexpr int standardGetTailSize = 52;

constexpr int standardGetInputProperties = 33;
constexpr int standardGetOutputProperties = 34;

// A VST2 instance without the fixture, for the tests that are not parameterised; a scan finding
// other than one description returns null without a failure here, leaving the caller's ASSERT to
// report it.
std::unique_ptr<juce::AudioPluginInstance> loadVst2()
{
    juce::AudioPluginFormatManager formatManager;
    formatManager.addDefaultFormats();
    juce::OwnedArray<juce::PluginDescription> descriptions;
    for (auto* format : formatManager.getFormats())
        if (format->getName() == "VST")
            format->findAllTypesForFile (descriptions, AMBRIVOX_VST2_PATH);
    if (descriptions.size() != 1)
        return nullptr;

    juce::String error;
    auto instance = formatManager.createPluginInstance (*descriptions[0], sampleRate, blockSize, error);
    EXPECT_NE (instance, nullptr) << error;
    return instance;
}

TEST (Vst2Plugin, AnswersTheHostsBypassAndTailSizeCallsUnderTheirStandardNumbers)
{
    auto instance = loadVst2();
    ASSERT_NE (instance, nullptr);
    instance->prepareToPlay (sampleRate, blockSize);

    // JUCE's VST2 hosting hands out the plug-in's AEffect here, which lets the test call its
    // dispatcher as a raw host would.
    auto* effect = static_cast<vst2::AEffect*> (instance->getPlatformSpecificData());
    ASSERT_NE (effect, nullptr);
    // Index and opt stay at 0; only opcode, value and pointer vary between the calls below.
    const auto dispatch = [effect] (int opcode, juce::pointer_sized_int value, void* pointer)
    { return effect->dispatcher (effect, opcode, 0, value, pointer, 0.0f); };

    char bypass[] = "bypass";
    EXPECT_EQ (dispatch (standardCanDo, 0, bypass), 1);
    EXPECT_EQ (dispatch (standardGetTailSize, 0, nullptr), 0); // no tail: zero seconds

    juce::Random random (7);
    juce::AudioBuffer<float> input (2, blockSize);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < blockSize; ++i)
            input.setSample (channel, i, random.nextFloat() - 0.5f);

    // Each call copies the same input afresh, so every comparison below is against the same 512
    // frames per channel.
    const auto processed = [&]
    {
        juce::AudioBuffer<float> buffer (input);
        juce::MidiBuffer midi;
        instance->processBlock (buffer, midi);
        return buffer;
    };
    // memcmp compares bits, so even a sign flip of zero or a change in the last place counts as
    // different.
    const auto identical = [&] (const juce::AudioBuffer<float>& output)
    {
        for (int channel = 0; channel < 2; ++channel)
            if (std::memcmp (output.getReadPointer (channel), input.getReadPointer (channel),
                             sizeof (float) * blockSize)
                != 0)
                return false;
        return true;
    };

    // Unbypassed, the reverb must change the signal, or the bypassed checks below would prove
    // nothing.
    EXPECT_FALSE (identical (processed()));

    dispatch (standardSetBypass, 1, nullptr);
    // Checked twice to show the bypass holds beyond its first block.
    EXPECT_TRUE (identical (processed()));
    EXPECT_TRUE (identical (processed()));

    dispatch (standardSetBypass, 0, nullptr);
    EXPECT_FALSE (identical (processed()));

    instance->releaseResources();
}

// A host built from these interface headers hands over a pin-properties struct that ends with
// the 8-byte short label; whatever follows it is the host's own memory.
TEST (Vst2Plugin, PinLabelsStayInsideTheHostsStruct)
{
    auto instance = loadVst2();
    ASSERT_NE (instance, nullptr);
    auto* effect = static_cast<vst2::AEffect*> (instance->getPlatformSpecificData());
    ASSERT_NE (effect, nullptr);

    // The guard byte sits directly behind the struct; the static_assert confirms there is no
    // padding between, so a write one byte past the struct lands on it.
    struct PropertiesAndGuard
    {
        vst2::VstPinProperties properties;
        unsigned char guard;
    };
    static_assert (offsetof (PropertiesAndGuard, guard) == sizeof (vst2::VstPinProperties));
    // Struct and guard are filled with this value before each call; a guard still holding it means
    // nothing was written past the struct.
    constexpr unsigned char untouched = 0xa5;

    struct Pin
    {
        int opcode;
        int index;
        const char* label; // nullptr: no such pin
    };
    // Two inputs and two outputs exist; index 2 on either side must be answered with 0 and leave
    // the memory alone.
    const Pin pins[] = {
        { standardGetInputProperties, 0, "Input L" },   { standardGetInputProperties, 1, "Input R" },
        { standardGetOutputProperties, 0, "Output L" }, { standardGetOutputProperties, 1, "Output R" },
        { standardGetInputProperties, 2, nullptr },     { standardGetOutputProperties, 2, nullptr },
    };

    for (const auto& pin : pins)
    {
        SCOPED_TRACE (testing::Message() << "opcode " << pin.opcode << ", pin " << pin.index);
        PropertiesAndGuard host;
        std::memset (&host, untouched, sizeof (host));

        const auto answered = effect->dispatcher (effect, pin.opcode, pin.index, 0, &host.properties, 0.0f);

        EXPECT_EQ (host.guard, untouched);
        EXPECT_EQ (answered, pin.label != nullptr ? 1 : 0);
        if (pin.label == nullptr)
            continue;

        const auto& properties = host.properties;
        // Finding a terminator inside the array first keeps EXPECT_STREQ from reading beyond it.
        ASSERT_NE (std::memchr (properties.label, 0, sizeof (properties.label)), nullptr);
        EXPECT_STREQ (properties.label, pin.label);

        ASSERT_NE (std::memchr (properties.shortLabel, 0, sizeof (properties.shortLabel)), nullptr);
        const std::string shortLabel (properties.shortLabel);
        // The short label must be the long one cut to fit with its terminator: the 8-byte field
        // keeps 7 characters, so "Output L" comes back as "Output ".
        EXPECT_EQ (shortLabel, std::string (pin.label).substr (0, sizeof (properties.shortLabel) - 1));
    }
}

// The plug-in's own "Bypass" switched by the host with no editor open, as automation or by
// restoring a project saved with it on, and the bypass that each wrapper adds for its host.
// Bypassed, the input comes back bit-identical and the reverb stands still; switched off
// again, the tail goes on as in an instance never bypassed.
TEST_P (PluginHost, BypassPassesTheInputUntouchedAndOffContinuesTheTail)
{
    // The plug-in's own Bypass, the eighth of its parameters.
    constexpr int bypassIndex = 7;

    // A whole state saved from a fresh default instance with only Bypass changed; if loading
    // fails, an empty block comes back.
    const auto stateWithBypass = [this] (bool on)
    {
        auto source = load();
        juce::MemoryBlock state;
        if (source != nullptr)
        {
            source->getParameters()[bypassIndex]->setValueNotifyingHost (on ? 1.0f : 0.0f);
            source->getStateInformation (state);
        }
        return state;
    };
    // Built once before the loop and captured by reference in the project-state route.
    const juce::MemoryBlock bypassOnState = stateWithBypass (true), bypassOffState = stateWithBypass (false);

    struct Route
    {
        const char* name;
        std::function<void (juce::AudioPluginInstance&, bool on)> switchBypass;
    };
    // Each route switches bypass on and later off on the same instance; the format's own host
    // bypass is added after these two.
    std::vector<Route> routes {
        { "automation", [] (juce::AudioPluginInstance& instance, bool on)
          { instance.getParameters()[bypassIndex]->setValueNotifyingHost (on ? 1.0f : 0.0f); } },
        { "project state",
          [&] (juce::AudioPluginInstance& instance, bool on)
          {
              const auto& state = on ? bypassOnState : bypassOffState;
              instance.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
          } },
    };

    if (GetParam().addsHostBypass)
        routes.push_back ({ "the VST3 wrapper's own Bypass", [] (juce::AudioPluginInstance& instance, bool on)
                            { instance.getParameters()[8]->setValueNotifyingHost (on ? 1.0f : 0.0f); } });
    else
        routes.push_back ({ "the VST2 bypass call", [] (juce::AudioPluginInstance& instance, bool on)
                            {
                                auto* effect = static_cast<vst2::AEffect*> (instance.getPlatformSpecificData());
                                // The on value goes in the dispatcher's value argument, with index
                                // 0.
                                effect->dispatcher (effect, standardSetBypass, 0, on ? 1 : 0, nullptr, 0.0f);
                            } });

    for (const auto& route : routes)
    {
        SCOPED_TRACE (route.name);
        // Two instances fed identically, except that one is bypassed for a while; the other gives
        // the reference tail.
        auto bypassed = load();
        auto uninterrupted = load();
        ASSERT_TRUE (bypassed != nullptr && uninterrupted != nullptr);
        bypassed->prepareToPlay (sampleRate, blockSize);
        uninterrupted->prepareToPlay (sampleRate, blockSize);
        juce::MidiBuffer midi;

        juce::AudioBuffer<float> impulse (2, blockSize), other (2, blockSize);
        impulse.clear();
        impulse.setSample (0, 0, 1.0f);
        other.makeCopyOf (impulse);
        // Both take the same impulse, so their reverbs hold the same state before the bypass.
        bypassed->processBlock (impulse, midi);
        uninterrupted->processBlock (other, midi);

        route.switchBypass (*bypassed, true);
        juce::Random random (5);
        // Eight noisy blocks, 4096 samples, must come back bit-identical, while the uninterrupted
        // instance processes nothing.
        for (int block = 0; block < 8; ++block)
        {
            juce::AudioBuffer<float> input (2, blockSize);
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < blockSize; ++i)
                    input.setSample (channel, i, random.nextFloat() - 0.5f);
            juce::AudioBuffer<float> buffer (input);
            bypassed->processBlock (buffer, midi);

            for (int channel = 0; channel < 2; ++channel)
                ASSERT_EQ (std::memcmp (buffer.getReadPointer (channel), input.getReadPointer (channel),
                                        sizeof (float) * blockSize),
                           0)
                    << "block " << block << ", channel " << channel;
        }

        route.switchBypass (*bypassed, false);
        float tailPeak = 0.0f;
        // Both now render silence; bit equality with the instance that never saw the noise shows
        // that the bypassed reverb neither advanced nor took in the noise.
        for (int block = 0; block < 8; ++block)
        {
            juce::AudioBuffer<float> tail (2, blockSize), expected (2, blockSize);
            tail.clear();
            expected.clear();
            bypassed->processBlock (tail, midi);
            uninterrupted->processBlock (expected, midi);

            for (int channel = 0; channel < 2; ++channel)
                ASSERT_EQ (std::memcmp (tail.getReadPointer (channel), expected.getReadPointer (channel),
                                        sizeof (float) * blockSize),
                           0)
                    << "block " << block << ", channel " << channel;
            tailPeak = juce::jmax (tailPeak, expected.getMagnitude (0, blockSize));
        }
        // A nonzero peak in the reference shows that the compared blocks held a tail and not only
        // silence.
        EXPECT_GT (tailPeak, 0.0f);

        bypassed->releaseResources();
        uninterrupted->releaseResources();
    }
}

// Case names come from each format's name field, such as
// Formats/PluginHost.DescribesItselfAsTheEffect/VST3.
INSTANTIATE_TEST_SUITE_P (Formats, PluginHost, testing::ValuesIn (hostedFormats),
                          [] (const auto& info) { return std::string (info.param.name); });
} // namespace
