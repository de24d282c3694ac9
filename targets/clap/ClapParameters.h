#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <thread>

#include "ClapAbi.h"

/** The processor's parameters as a CLAP host sees them: ids are the framework's hash of each
    parameter ID (the same number the VST3 plug-in uses, without clearing the top bit), values
    are normalised from 0 to 1, and texts are the parameters' own.

    Changes made in the editor are queued, with their gestures, for the host; changes that the
    host makes are applied without being sent back to it. */
class ClapParameters : private juce::AudioProcessorListener
{
public:
    ClapParameters (juce::AudioProcessor& processor, const clap_host_t* host);
    ~ClapParameters() override;

    /** The framework's 32-bit hash of a parameter ID: h = 31 h + character, from 0. */
    static clap_id hostIdFor (const juce::String& parameterId);

    std::uint32_t count() const;
    bool getInfo (std::uint32_t index, clap_param_info_t& info) const;
    bool getValue (clap_id id, double& value) const;
    bool valueToText (clap_id id, double value, char* buffer, std::uint32_t capacity) const;
    bool textToValue (clap_id id, const char* text, double& value) const;

    /** Applies a parameter value event; any other event, an unknown id or a value that is not
        finite is ignored, values outside 0 to 1 are limited to it, and a stepped parameter's
        value is truncated (0.7 is 0). Call it inside a HostChange. Real-time safe apart from
        what the processor's own listeners do. */
    void applyHostEvent (const clap_event_header_t& event);

    /** Hands the queued editor changes to the host, oldest first, until the host takes no more. */
    void sendQueuedChanges (const clap_output_events_t& out);

    /** While one exists, parameter changes on the calling thread come from the host (its
        events or its state) and are not sent back to it. */
    class HostChange
    {
    public:
        explicit HostChange (ClapParameters& owner);
        ~HostChange();

        HostChange (const HostChange&) = delete;
        HostChange& operator= (const HostChange&) = delete;

    private:
        std::atomic<std::thread::id>* slot = nullptr;
    };

private:
    struct QueuedChange
    {
        std::uint16_t type = CLAP_EVENT_PARAM_VALUE;
        int index = 0;
        double value = 0.0;
    };

    juce::AudioProcessorParameter* find (clap_id id) const;
    void queue (const QueuedChange& change);

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float newValue) override;
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override;
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override;
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override;

    juce::AudioProcessor& processor;
    const clap_host_t* host;
    const clap_host_params_t* hostParams = nullptr;

    juce::Array<juce::AudioProcessorParameter*> parameters;
    juce::Array<clap_id> ids;
    int bypassIndex = -1;

    // The threads inside a HostChange: at most the audio thread and the main thread at once.
    std::array<std::atomic<std::thread::id>, 2> hostChangeThreads {};
    bool isHostChangeThread() const;

    // Editor changes travel from the message thread to whichever thread next talks to the
    // host about parameters. Several threads could queue, so writers take the spin lock; the
    // one reader at a time (process or flush, never both at once) needs none.
    static constexpr int queueCapacity = 1024;
    juce::SpinLock writerLock;
    juce::AbstractFifo fifo { queueCapacity };
    std::array<QueuedChange, queueCapacity> queued;
};
