/*
 * Wraps a JUCE audio processor as a CLAP plug-in. The constructor fills the C function table with
 * static callbacks, and each callback finds its instance through plugin_data and forwards the call
 * to a private member. An atomic stage moves from created to initialised (init builds the
 * processor and parameters), then to active (activate prepares the processor), then to processing
 * (start_processing), and back down through stop_processing and deactivate; each member checks the
 * stage first and refuses calls that come out of order. process copies input to output, runs the
 * processor in pieces split at host event times, and passes queued parameter changes back to the
 * host. State is saved whole, and a loaded block must be a "state" XML document before the
 * processor sees it.
 */
#include "ClapPlugin.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "../../processor/StateXml.h"
#include "ClapEditorHost.h"
#include "ClapExtensions.h"
#include "ClapStateStreams.h"

namespace
{
// The engine works in blocks of this many frames, counted from the start of each call; a host
// event takes effect at the start of the engine block that holds its frame, so splitting the
// host block there leaves the engine's blocks where they would have been.
constexpr std::uint32_t engineBlockFrames = 16;
} // namespace

ClapPlugin::ClapPlugin (const clap_plugin_descriptor_t& descriptor, const clap_host_t& hostToServe)
    : host (hostToServe)
{
    // The host sees only this table; plugin_data is how every static callback gets back to this
    // instance through from().
    plugin.desc = &descriptor;
    plugin.plugin_data = this;
    plugin.init = clapInit;
    plugin.destroy = clapDestroy;
    plugin.activate = clapActivate;
    plugin.deactivate = clapDeactivate;
    plugin.start_processing = clapStartProcessing;
    plugin.stop_processing = clapStopProcessing;
    plugin.reset = clapReset;
    plugin.process = clapProcess;
    plugin.get_extension = clapGetExtension;
    plugin.on_main_thread = clapOnMainThread;
}

ClapPlugin::~ClapPlugin()
{
    // For the whole teardown the calling host thread stands as JUCE's message thread.
    const HostDrivenMessageThread messageThread;

    editorHost.reset();

    // Only an active or processing instance has had prepareToPlay, so only then is
    // releaseResources owed; a host that destroys without deactivating still gets the processor
    // released.
    if (stage() != Stage::created && stage() != Stage::initialised)
        processor->releaseResources();

    // ClapParameters was built from a reference to the processor, so it is reset first, while that
    // processor still exists.
    parameters.reset();
    processor.reset();
}

ClapPlugin* ClapPlugin::from (const clap_plugin_t* plugin)
{
    return plugin != nullptr ? static_cast<ClapPlugin*> (plugin->plugin_data) : nullptr;
}

ClapPlugin* ClapPlugin::initialisedFrom (const clap_plugin_t* plugin)
{
    auto* instance = from (plugin);
    return instance != nullptr && instance->stage() != Stage::created ? instance : nullptr;
}

const void* ClapPlugin::hostExtension (const char* id) const
{
    // Null when the host offers no get_extension, so callers need check only the returned pointer.
    return host.get_extension != nullptr ? host.get_extension (&host, id) : nullptr;
}

bool ClapPlugin::init()
{
    // A second init is refused, so an existing processor is never replaced.
    if (stage() != Stage::created)
        return false;

    const HostDrivenMessageThread messageThread;
    processor.reset (createPluginFilter());
    parameters = std::make_unique<ClapParameters> (*processor, &host);
    // The stage moves only after both objects exist, so initialisedFrom never hands out an
    // instance without them.
    currentStage = Stage::initialised;
    return true;
}

bool ClapPlugin::activate (double sampleRate, std::uint32_t minimumFrames, std::uint32_t maximumFrames)
{
    // Rejects a non-finite or non-positive rate, a zero maximum, and a minimum above the maximum;
    // for example (48000, 64, 32) returns false and the stage stays initialised.
    if (stage() != Stage::initialised || !std::isfinite (sampleRate) || sampleRate <= 0.0 || maximumFrames == 0
        || minimumFrames > maximumFrames)
        return false;

    // JUCE takes an int block size, so a larger maximum is clamped to INT32_MAX; the minimum is
    // only checked, never passed on.
    const auto maximumBlock = static_cast<int> (std::min<std::uint32_t> (maximumFrames, INT32_MAX));
    processor->setRateAndBufferSizeDetails (sampleRate, maximumBlock);
    processor->prepareToPlay (sampleRate, maximumBlock);
    currentStage = Stage::active;
    return true;
}

void ClapPlugin::deactivate()
{
    // Deactivating from processing drops straight to initialised, so resources are released even
    // when stop_processing was skipped.
    if (stage() != Stage::active && stage() != Stage::processing)
        return;

    processor->releaseResources();
    currentStage = Stage::initialised;
}

bool ClapPlugin::startProcessing()
{
    auto expected = Stage::active;
    // The exchange succeeds only from active; an inactive or already processing instance gets
    // false and keeps its stage.
    return currentStage.compare_exchange_strong (expected, Stage::processing);
}

void ClapPlugin::stopProcessing()
{
    auto expected = Stage::processing;
    // Does nothing unless the instance is processing.
    currentStage.compare_exchange_strong (expected, Stage::active);
}

void ClapPlugin::reset()
{
    // Clears processor state only once it has been prepared; earlier calls are ignored.
    if (stage() == Stage::active || stage() == Stage::processing)
        processor->reset();
}

int ClapPlugin::channels() const { return processor->getMainBusNumOutputChannels(); }

bool ClapPlugin::selectChannels (int channelCount)
{
    if (stage() != Stage::initialised)
        return false;

    // Any count other than 1 selects stereo, 6 included, and input and output get the same set;
    // the result is whatever the processor accepts, and only between init and activate.
    const auto set = channelCount == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (set);
    layout.outputBuses.add (set);
    return processor->setBusesLayout (layout);
}

clap_process_status ClapPlugin::process (const clap_process_t& block)
{
    // Refuses audio before start_processing or after stop_processing.
    if (stage() != Stage::processing)
        return CLAP_PROCESS_ERROR;

    const juce::ScopedNoDenormals noDenormals;
    const int channelCount = channels();
    const auto frames = block.frames_count;
    float* const* output = nullptr;

    // A block of zero frames carries only events, so the audio ports are neither checked nor
    // touched and output stays null.
    if (frames > 0)
    {
        if (block.audio_inputs_count < 1 || block.audio_outputs_count < 1 || block.audio_inputs == nullptr
            || block.audio_outputs == nullptr)
            return CLAP_PROCESS_ERROR;

        // Only the first input and output port are used, and each must carry exactly the
        // processor's channel count as 32-bit data.
        const auto& in = block.audio_inputs[0];
        auto& out = block.audio_outputs[0];
        if (in.data32 == nullptr || out.data32 == nullptr
            || in.channel_count != static_cast<std::uint32_t> (channelCount)
            || out.channel_count != static_cast<std::uint32_t> (channelCount))
            return CLAP_PROCESS_ERROR;

        for (int channel = 0; channel < channelCount; ++channel)
            if (in.data32[channel] == nullptr || out.data32[channel] == nullptr)
                return CLAP_PROCESS_ERROR;

        // The processor works in place on the output; hosts may also hand over one buffer as both.
        for (int channel = 0; channel < channelCount; ++channel)
            if (in.data32[channel] != out.data32[channel])
                std::memmove (out.data32[channel], in.data32[channel], frames * sizeof (float));

        // Every output channel is written, so none is reported constant.
        out.constant_mask = 0;
        output = out.data32;
    }

    // One HostChange scope covers every event applied and every frame processed in this block.
    const ClapParameters::HostChange hostChange (*parameters);
    const auto* events = block.in_events;
    // A missing event list, or one without size or get, counts as no events.
    const auto eventCount =
        events != nullptr && events->size != nullptr && events->get != nullptr ? events->size (events) : 0u;
    std::uint32_t position = 0;

    for (std::uint32_t i = 0; i < eventCount; ++i)
    {
        const auto* event = events->get (events, i);
        if (event == nullptr)
            continue;

        // Rounds the event time down to the start of its engine block and clamps it to the block
        // length: with frames = 100, an event at 37 splits at 32, one at 15 at 0 (before any
        // audio), and one at 250 at 100. With frames = 0 every split is 0, so nothing is
        // processed.
        const auto blockStart = std::min (frames, event->time / engineBlockFrames * engineBlockFrames);
        // An event in the same engine block as the last split, or one out of order, gives no new
        // split; it is still applied before the next piece.
        if (blockStart > position)
        {
            processFrames (output, channelCount, position, blockStart);
            position = blockStart;
        }

        // Applied after the frames before it are processed, so the change is heard from blockStart
        // onward.
        parameters->applyHostEvent (*event);
    }

    if (position < frames)
        processFrames (output, channelCount, position, frames);

    // Changes queued on the plug-in side reach the host only when it gives an output list.
    if (block.out_events != nullptr)
        parameters->sendQueuedChanges (*block.out_events);

    // A reverb keeps sounding after its input stops, for as long as the decay lasts.
    return CLAP_PROCESS_CONTINUE;
}

void ClapPlugin::processFrames (float* const* channelData, int numChannels, std::uint32_t start, std::uint32_t end)
{
    // Points at each channel offset by start; the AudioBuffer refers to this host memory, so the
    // processor writes in place. For example start 32 and end 48 give a 16-frame buffer from frame
    // 32, with noMidi as the empty MIDI input.
    float* segment[2] = { nullptr, nullptr };
    for (int channel = 0; channel < numChannels; ++channel)
        segment[channel] = channelData[channel] + start;

    juce::AudioBuffer<float> buffer (segment, numChannels, static_cast<int> (end - start));
    processor->processBlock (buffer, noMidi);
}

bool ClapPlugin::saveState (const clap_ostream_t& stream)
{
    juce::MemoryBlock state;
    // The processor's whole state goes out as one block; false when the host stream fails.
    processor->getStateInformation (state);
    return writeWholeStream (stream, state);
}

bool ClapPlugin::loadState (const clap_istream_t& stream)
{
    // The processor ignores a block it refuses; checked here as well so that the host hears of it.
    const auto state = readWholeStream (stream);
    // An unreadable stream gives no block, and the load fails before the processor is touched.
    const auto xml =
        state.has_value() ? parseStateBlock (state->getData(), static_cast<int> (state->getSize())) : nullptr;
    // Only XML whose root tag is state reaches the processor.
    if (xml == nullptr || !xml->hasTagName ("state"))
        return false;

    {
        // This HostChange scope ends before the rescan below.
        const ClapParameters::HostChange hostChange (*parameters);
        processor->setStateInformation (state->getData(), static_cast<int> (state->getSize()));
    }

    // Asks the host to reread every parameter value, since the load may have changed any of them.
    if (const auto* hostParams = static_cast<const clap_host_params_t*> (hostExtension (CLAP_EXT_PARAMS));
        hostParams != nullptr && hostParams->rescan != nullptr)
        hostParams->rescan (&host, CLAP_PARAM_RESCAN_VALUES);

    return true;
}

const void* ClapPlugin::extension (const char* id) const
{
    // Looked up linearly by string id; an unknown id gives null, which tells the host the
    // extension is not supported.
    const std::pair<const char*, const void*> extensions[] = {
        { CLAP_EXT_AUDIO_PORTS, &clapAudioPortsExtension },
        { CLAP_EXT_AUDIO_PORTS_CONFIG, &clapAudioPortsConfigExtension },
        { CLAP_EXT_PARAMS, &clapParamsExtension },
        { CLAP_EXT_STATE, &clapStateExtension },
        { CLAP_EXT_LATENCY, &clapLatencyExtension },
        { CLAP_EXT_TAIL, &clapTailExtension },
        { CLAP_EXT_GUI, &clapGuiExtension },
        { CLAP_EXT_TIMER_SUPPORT, &clapTimerSupportExtension },
    };

    for (const auto& [name, table] : extensions)
        if (std::strcmp (name, id) == 0)
            return table;

    return nullptr;
}

bool ClapPlugin::clapInit (const clap_plugin_t* plugin)
{
    auto* instance = from (plugin);
    return instance != nullptr && instance->init();
}

// The destructor handles every stage, so a host may destroy before init or while active.
void ClapPlugin::clapDestroy (const clap_plugin_t* plugin) { delete from (plugin); }

bool ClapPlugin::clapActivate (const clap_plugin_t* plugin, double sampleRate, std::uint32_t minimumFrames,
                               std::uint32_t maximumFrames)
{
    // Every callback from here on uses initialisedFrom, so calls before init fail or do nothing.
    auto* instance = initialisedFrom (plugin);
    return instance != nullptr && instance->activate (sampleRate, minimumFrames, maximumFrames);
}

void ClapPlugin::clapDeactivate (const clap_plugin_t* plugin)
{
    if (auto* instance = initialisedFrom (plugin))
        instance->deactivate();
}

bool ClapPlugin::clapStartProcessing (const clap_plugin_t* plugin)
{
    auto* instance = initialisedFrom (plugin);
    return instance != nullptr && instance->startProcessing();
}

void ClapPlugin::clapStopProcessing (const clap_plugin_t* plugin)
{
    if (auto* instance = initialisedFrom (plugin))
        instance->stopProcessing();
}

void ClapPlugin::clapReset (const clap_plugin_t* plugin)
{
    if (auto* instance = initialisedFrom (plugin))
        instance->reset();
}

clap_process_status ClapPlugin::clapProcess (const clap_plugin_t* plugin, const clap_process_t* block)
{
    auto* instance = initialisedFrom (plugin);
    // A null block reports an error rather than being dereferenced.
    return instance != nullptr && block != nullptr ? instance->process (*block) : CLAP_PROCESS_ERROR;
}

const void* ClapPlugin::clapGetExtension (const clap_plugin_t* plugin, const char* id)
{
    // Uses from() rather than initialisedFrom, so extensions can be queried before init.
    const auto* instance = from (plugin);
    return instance != nullptr && id != nullptr ? instance->extension (id) : nullptr;
}

void ClapPlugin::clapOnMainThread (const clap_plugin_t*) {}
