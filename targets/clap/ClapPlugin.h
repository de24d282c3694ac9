#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

#include "ClapAbi.h"
#include "ClapParameters.h"
#include "HostMessageThread.h"

class ClapEditorHost;

/** One plug-in instance as a CLAP host sees it: the C structure the host calls through, and
    the processor made by createPluginFilter behind it.

    Every C callback finds its instance through the structure's plugin_data and refuses calls
    that come in the wrong state (before init, process before activate, activate twice ...)
    instead of trusting the host to keep to the rules. */
class ClapPlugin
{
public:
    enum class Stage
    {
        created,
        initialised,
        active,
        processing
    };

    ClapPlugin (const clap_plugin_descriptor_t& descriptor, const clap_host_t& host);
    ~ClapPlugin();

    ClapPlugin (const ClapPlugin&) = delete;
    ClapPlugin& operator= (const ClapPlugin&) = delete;

    const clap_plugin_t* clapPlugin() const { return &plugin; }

    /** The instance behind a host's plug-in pointer; null for a null pointer. */
    static ClapPlugin* from (const clap_plugin_t* plugin);
    /** The same, but null too until the instance has been initialised. */
    static ClapPlugin* initialisedFrom (const clap_plugin_t* plugin);

    Stage stage() const { return currentStage.load(); }
    const clap_host_t& clapHost() const { return host; }
    const void* hostExtension (const char* id) const;

    juce::AudioProcessor& audioProcessor() { return *processor; }
    ClapParameters& clapParameters() { return *parameters; }

    /** Sets the processor's channel layout, mono or stereo on both sides, while inactive. */
    bool selectChannels (int channels);
    int channels() const;

    bool saveState (const clap_ostream_t& stream);
    bool loadState (const clap_istream_t& stream);

    /** The editor window, made when the host asks for a GUI and gone when it destroys it. */
    std::unique_ptr<ClapEditorHost> editorHost;

private:
    bool init();
    bool activate (double sampleRate, std::uint32_t minimumFrames, std::uint32_t maximumFrames);
    void deactivate();
    bool startProcessing();
    void stopProcessing();
    void reset();
    clap_process_status process (const clap_process_t& process);
    const void* extension (const char* id) const;

    void processFrames (float* const* channelData, int numChannels, std::uint32_t start, std::uint32_t end);

    static bool clapInit (const clap_plugin_t*);
    static void clapDestroy (const clap_plugin_t*);
    static bool clapActivate (const clap_plugin_t*, double, std::uint32_t, std::uint32_t);
    static void clapDeactivate (const clap_plugin_t*);
    static bool clapStartProcessing (const clap_plugin_t*);
    static void clapStopProcessing (const clap_plugin_t*);
    static void clapReset (const clap_plugin_t*);
    static clap_process_status clapProcess (const clap_plugin_t*, const clap_process_t*);
    static const void* clapGetExtension (const clap_plugin_t*, const char*);
    static void clapOnMainThread (const clap_plugin_t*);

    JuceForPlugin juce;
    const clap_host_t& host;
    clap_plugin_t plugin;
    std::atomic<Stage> currentStage { Stage::created };

    std::unique_ptr<juce::AudioProcessor> processor;
    std::unique_ptr<ClapParameters> parameters;
    juce::MidiBuffer noMidi;
};
