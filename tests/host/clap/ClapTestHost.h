#pragma once

// A small CLAP host for tests: it loads the built plug-in file with dlopen and calls it
// through the C interface alone, as a host application does.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "targets/clap/ClapAbi.h"

/** The loaded plug-in file and its entry. Loaded once per test process and never unloaded. */
const clap_plugin_entry_t& clapEntry();
void* clapLibraryHandle();

/** A parameter's id for hosts: h = 31 h + character code, from 0, over the ID. Written out
    here rather than taken from the framework, since host projects store these numbers. */
clap_id hostIdOf (const std::string& parameterId);

/** The plug-in factory, with the entry initialised. */
const clap_plugin_factory_t& clapFactory();

/** What the plug-in asked of the host, and which host extensions it may use. */
class TestHost
{
public:
    TestHost();

    const clap_host_t* get() const { return &host; }

    bool offersTimers = true;
    bool offersParams = true;

    int rescanRequests = 0;
    std::uint32_t lastRescanFlags = 0;
    int flushRequests = 0;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> resizeRequests;
    std::map<clap_id, std::uint32_t> timers;

private:
    static const void* getExtension (const clap_host_t* host, const char* id);
    static TestHost& of (const clap_host_t* host);

    clap_host_t host;
    clap_host_params_t params;
    clap_host_timer_support_t timerSupport;
    clap_host_gui_t gui;
    clap_id nextTimerId = 1;
};

/** Host-side list of incoming events. */
class InputEvents
{
public:
    InputEvents();

    void addParameterValue (std::uint32_t time, clap_id id, double value);
    void addRaw (const clap_event_header_t& header, std::size_t size);

    const clap_input_events_t* get() const { return &list; }

private:
    std::vector<std::vector<unsigned char>> events;
    clap_input_events_t list;
};

/** Host-side list that takes the plug-in's outgoing events, up to a capacity. */
class OutputEvents
{
public:
    struct Event
    {
        std::uint16_t type;
        clap_id id;
        double value;
    };

    explicit OutputEvents (std::size_t capacity = 1024);

    const clap_output_events_t* get() const { return &list; }
    std::vector<Event> events;

private:
    std::size_t capacity;
    clap_output_events_t list;
};

/** One plug-in instance made by the factory; destroyed with this object. */
class ClapInstance
{
public:
    explicit ClapInstance (TestHost& host, bool initialise = true);
    ~ClapInstance();

    ClapInstance (const ClapInstance&) = delete;
    ClapInstance& operator= (const ClapInstance&) = delete;

    const clap_plugin_t* plugin = nullptr;

    template <typename Extension>
    const Extension& extension (const char* id) const
    {
        return *static_cast<const Extension*> (plugin->get_extension (plugin, id));
    }

    const clap_plugin_params_t& params() const { return extension<clap_plugin_params_t> (CLAP_EXT_PARAMS); }
    const clap_plugin_state_t& state() const { return extension<clap_plugin_state_t> (CLAP_EXT_STATE); }

    bool activateAndStart (double sampleRate, std::uint32_t maximumFrames);

    /** Runs one block through the plug-in, in place on the given channels unless separate
        output channels are given. */
    clap_process_status process (std::vector<float*> channels, std::uint32_t frames, const InputEvents* in = nullptr,
                                 OutputEvents* out = nullptr, std::vector<float*> outputChannels = {});

    /** Hands events to the plug-in outside processing. */
    void flush (const InputEvents& in);

    std::vector<unsigned char> saveState() const;
    bool loadState (const std::vector<unsigned char>& bytes);
};
