/*
 * Implements the test host declared beside it. The plug-in library is opened once, and its entry
 * and factory are looked up from it. TestHost fills CLAP host callback tables whose capture-free
 * lambdas find their owner through host_data and record what the plug-in asks for. InputEvents and
 * OutputEvents expose vectors as CLAP event lists through their ctx pointer. ClapInstance creates
 * a plug-in through the factory and wraps its process, flush and state calls. These objects store
 * `this` in C structs, so each must stay at its address while the plug-in can still call back
 * through it.
 */
#include "ClapTestHost.h"

#include <algorithm>
#include <cstring>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <stdexcept>

void* clapLibraryHandle()
{
    // A function-local static, so dlopen runs once per process. RTLD_NOW resolves every symbol at
    // load time, so a missing symbol fails here rather than at first use. A null result is cached
    // too, so every later call throws again instead of retrying.
    static void* const handle = dlopen (AMBRIVOX_CLAP_PATH, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        throw std::runtime_error (std::string ("cannot load " AMBRIVOX_CLAP_PATH ": ") + dlerror());
    return handle;
}

const clap_plugin_entry_t& clapEntry()
{
    // Looked up once. The lookup goes through clapLibraryHandle, so it also loads the library and
    // throws if that fails.
    static const auto* const entry =
        static_cast<const clap_plugin_entry_t*> (dlsym (clapLibraryHandle(), "clap_entry"));
    if (entry == nullptr)
        throw std::runtime_error ("no clap_entry");
    return *entry;
}

const clap_plugin_factory_t& clapFactory()
{
    const auto& entry = clapEntry();
    // The entry must be initialised before get_factory may be called. The deinit straight after
    // brings the entry's init count back to where it was, and ClapInstance makes its own init that
    // lasts for its lifetime.
    entry.init (AMBRIVOX_CLAP_PATH);
    const auto* factory = static_cast<const clap_plugin_factory_t*> (entry.get_factory (CLAP_PLUGIN_FACTORY_ID));
    entry.deinit();
    if (factory == nullptr)
        throw std::runtime_error ("no plug-in factory");
    return *factory;
}

clap_id hostIdOf (const std::string& parameterId)
{
    // Unsigned arithmetic wraps modulo 2^32 on long IDs. For example, "ab" gives 31·0 + 97 = 97,
    // then 31·97 + 98 = 3105.
    std::uint32_t h = 0;
    for (const auto c : parameterId)
        h = 31u * h + static_cast<unsigned char> (c);
    return h;
}

TestHost::TestHost()
{
    // Capture-free lambdas convert to the C function pointers CLAP expects. They reach this object
    // only through of(h).
    params.rescan = [] (const clap_host_t* h, std::uint32_t flags)
    {
        ++of (h).rescanRequests;
        of (h).lastRescanFlags = flags;
    };
    params.clear = [] (const clap_host_t*, clap_id, std::uint32_t) {};
    params.request_flush = [] (const clap_host_t* h) { ++of (h).flushRequests; };

    // Timer ids count up from 1 and are never reused. Each timer's period is kept in `timers` so
    // tests can inspect it. Registration never fails.
    timerSupport.register_timer = [] (const clap_host_t* h, std::uint32_t period, clap_id* id)
    {
        auto& self = of (h);
        *id = self.nextTimerId++;
        self.timers[*id] = period;
        return true;
    };
    // Returns true only for a registered id, so unregistering the same id twice gives false the
    // second time.
    timerSupport.unregister_timer = [] (const clap_host_t* h, clap_id id) { return of (h).timers.erase (id) == 1; };

    gui.resize_hints_changed = [] (const clap_host_t*) {};
    // Every resize request is recorded in order and always granted.
    gui.request_resize = [] (const clap_host_t* h, std::uint32_t width, std::uint32_t height)
    {
        of (h).resizeRequests.emplace_back (width, height);
        return true;
    };
    gui.request_show = [] (const clap_host_t*) { return true; };
    gui.request_hide = [] (const clap_host_t*) { return true; };
    gui.closed = [] (const clap_host_t*, bool) {};

    // The fields follow clap_host_t: version, host_data (this object, which of() reads back),
    // name, vendor, url, version, get_extension, then request_restart, request_process and
    // request_callback as no-ops.
    host = { CLAP_VERSION,
             this,
             "Ambrivox test host",
             "Brekkon",
             "",
             "1.0.0",
             getExtension,
             [] (const clap_host_t*) {},
             [] (const clap_host_t*) {},
             [] (const clap_host_t*) {} };
}

// Valid only for a clap_host_t built by TestHost, whose host_data points at its owner.
TestHost& TestHost::of (const clap_host_t* h) { return *static_cast<TestHost*> (h->host_data); }

// Tests can clear offersParams or offersTimers to see how the plug-in copes without those
// extensions. The GUI extension is always offered, and any other id gives null.
const void* TestHost::getExtension (const clap_host_t* h, const char* id)
{
    auto& self = of (h);
    if (std::strcmp (id, CLAP_EXT_PARAMS) == 0 && self.offersParams)
        return &self.params;
    if (std::strcmp (id, CLAP_EXT_TIMER_SUPPORT) == 0 && self.offersTimers)
        return &self.timerSupport;
    if (std::strcmp (id, CLAP_EXT_GUI) == 0)
        return &self.gui;
    return nullptr;
}

InputEvents::InputEvents()
{
    list.ctx = this;
    list.size = [] (const clap_input_events_t* l)
    { return static_cast<std::uint32_t> (static_cast<const InputEvents*> (l->ctx)->events.size()); };
    list.get = [] (const clap_input_events_t* l, std::uint32_t index) -> const clap_event_header_t*
    {
        const auto& events = static_cast<const InputEvents*> (l->ctx)->events;
        // Each event is stored as its own byte copy, so events of different sizes can share the
        // list. An index past the end gives null rather than reading outside the vector.
        return index < events.size() ? reinterpret_cast<const clap_event_header_t*> (events[index].data()) : nullptr;
    };
}

void InputEvents::addParameterValue (std::uint32_t time, clap_id id, double value)
{
    clap_event_param_value_t event {};
    // Header fields: size, time, space id, type, flags 0. The event was value-initialised, so any
    // padding is zero.
    event.header = { sizeof (event), time, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_VALUE, 0 };
    event.param_id = id;
    // In CLAP, -1 in these fields is a wildcard: the value applies to every note, port, channel
    // and key.
    event.note_id = -1;
    event.port_index = event.channel = event.key = -1;
    event.value = value;
    addRaw (event.header, sizeof (event));
}

void InputEvents::addRaw (const clap_event_header_t& header, std::size_t size)
{
    // Copies `size` bytes starting at the header. The caller must pass the full size of the event
    // struct the header begins.
    const auto* bytes = reinterpret_cast<const unsigned char*> (&header);
    events.emplace_back (bytes, bytes + size);
}

OutputEvents::OutputEvents (std::size_t maximumEvents)
    : capacity (maximumEvents)
{
    list.ctx = this;
    list.try_push = [] (const clap_output_events_t* l, const clap_event_header_t* header)
    {
        auto& self = *static_cast<OutputEvents*> (l->ctx);
        // Once `capacity` events are accepted, further pushes return false. A small capacity
        // therefore simulates a full host queue.
        if (self.events.size() >= self.capacity)
            return false;

        // These are non-fatal expectations. A malformed event fails the test but is still
        // recorded.
        EXPECT_EQ (header->space_id, CLAP_CORE_EVENT_SPACE_ID);
        if (header->type == CLAP_EVENT_PARAM_VALUE)
        {
            EXPECT_EQ (header->size, sizeof (clap_event_param_value_t));
            const auto* event = reinterpret_cast<const clap_event_param_value_t*> (header);
            self.events.push_back ({ header->type, event->param_id, event->value });
        }
        else
        {
            // Any type other than a parameter value is read as a gesture event, and its value is
            // recorded as 0.
            EXPECT_EQ (header->size, sizeof (clap_event_param_gesture_t));
            const auto* event = reinterpret_cast<const clap_event_param_gesture_t*> (header);
            self.events.push_back ({ header->type, event->param_id, 0.0 });
        }
        return true;
    };
}

ClapInstance::ClapInstance (TestHost& host, bool initialise)
{
    const auto& factory = clapFactory();
    // This init lasts for the instance's lifetime and is balanced by the deinit in the destructor.
    clapEntry().init (AMBRIVOX_CLAP_PATH);
    plugin = factory.create_plugin (&factory, host.get(), "com.brekkon.ambrivox");
    if (plugin == nullptr)
        throw std::runtime_error ("the factory made no plug-in");
    // With initialise false, the caller gets a plug-in on which init has not run, for testing
    // calls before init. The destructor still destroys it.
    if (initialise && !plugin->init (plugin))
        throw std::runtime_error ("the plug-in did not initialise");
}

ClapInstance::~ClapInstance()
{
    // The plug-in is destroyed before deinit, so the entry stays initialised for as long as any
    // plug-in it made exists.
    plugin->destroy (plugin);
    clapEntry().deinit();
}

bool ClapInstance::activateAndStart (double sampleRate, std::uint32_t maximumFrames)
{
    // The minimum frame count is 1. Because of &&, start_processing is only tried after activate
    // has succeeded.
    return plugin->activate (plugin, sampleRate, 1, maximumFrames) && plugin->start_processing (plugin);
}

clap_process_status ClapInstance::process (std::vector<float*> channels, std::uint32_t frames, const InputEvents* in,
                                           OutputEvents* out, std::vector<float*> outputChannels)
{
    // When the caller passes no lists, these give the plug-in valid lists: an empty input list and
    // an output list nobody reads.
    static const InputEvents noEvents;
    static OutputEvents ignoredEvents;

    // The vectors are passed by value, so data() stays valid for the whole call. Output starts as
    // a copy of input, so by default the plug-in processes in place on the same channel pointers.
    // Latency and constant mask are 0.
    clap_audio_buffer_t input { channels.data(), nullptr, static_cast<std::uint32_t> (channels.size()), 0, 0 };
    clap_audio_buffer_t output = input;
    if (!outputChannels.empty())
        output.data32 = outputChannels.data();

    clap_process_t block {};
    // In CLAP, -1 means no steady time is available.
    block.steady_time = -1;
    block.frames_count = frames;
    block.audio_inputs = &input;
    block.audio_outputs = &output;
    block.audio_inputs_count = 1;
    block.audio_outputs_count = 1;
    block.in_events = (in != nullptr ? in : &noEvents)->get();
    block.out_events = (out != nullptr ? out : &ignoredEvents)->get();
    return plugin->process (plugin, &block);
}

void ClapInstance::flush (const InputEvents& in)
{
    OutputEvents out;
    // Events the plug-in pushes during flush go into this local list and are discarded.
    params().flush (plugin, in.get(), out.get());
}

std::vector<unsigned char> ClapInstance::saveState() const
{
    std::vector<unsigned char> bytes;
    // The write callback appends every byte and reports the full size written, so the plug-in
    // never sees a short write.
    clap_ostream_t stream { &bytes,
                            [] (const clap_ostream_t* s, const void* buffer, std::uint64_t size) -> std::int64_t
                            {
                                auto& target = *static_cast<std::vector<unsigned char>*> (s->ctx);
                                const auto* data = static_cast<const unsigned char*> (buffer);
                                target.insert (target.end(), data, data + size);
                                return static_cast<std::int64_t> (size);
                            } };
    if (!state().save (plugin, &stream))
        throw std::runtime_error ("the plug-in did not save its state");
    return bytes;
}

bool ClapInstance::loadState (const std::vector<unsigned char>& bytes)
{
    struct Reader
    {
        // Holds a reference to the caller's bytes, which must outlive the load call, plus a read
        // position.
        const std::vector<unsigned char>& bytes;
        std::size_t position = 0;
    } reader { bytes };

    clap_istream_t stream { &reader,
                            [] (const clap_istream_t* s, void* buffer, std::uint64_t size) -> std::int64_t
                            {
                                auto& source = *static_cast<Reader*> (s->ctx);
                                // Near the end a read returns fewer bytes than asked for, and 0
                                // once the bytes are used up. For example, with 10 bytes, position
                                // 8 and a request for 4, it copies 2 and returns 2; the next read
                                // returns 0.
                                const auto count = std::min<std::size_t> (static_cast<std::size_t> (size),
                                                                          source.bytes.size() - source.position);
                                std::memcpy (buffer, source.bytes.data() + source.position, count);
                                source.position += count;
                                return static_cast<std::int64_t> (count);
                            } };
    // The plug-in's answer is returned rather than thrown, so tests can feed broken state and
    // check for false.
    return state().load (plugin, &stream);
}
