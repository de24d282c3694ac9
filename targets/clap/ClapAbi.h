/*
 * Declares the C structs through which a CLAP host and this plug-in call each other. The host
 * calls the entry's init, then get_factory with CLAP_PLUGIN_FACTORY_ID; the factory lists
 * descriptors and creates a clap_plugin_t bound to the host's clap_host_t. Either side asks the
 * other for an extension by id string through get_extension and gets a struct of function
 * pointers, or null. Each audio block arrives as one clap_process_t carrying buffers and event
 * lists.
 */
#pragma once

// The part of the CLAP plug-in ABI (version 1.2) that Ambrivox uses, declared from its
// documentation: plain C structs of data and function pointers, with C linkage and the
// platform's default calling convention. Only the constants in use are named. The layouts are
// fixed by the documentation, so the sizes and offsets that a host relies on are checked
// below. The plug-in wrapper and the host test both use this one header.

#include <cstddef>
#include <cstdint>

// Function types declared inside this block get C language linkage, matching the pointers a C host
// stores and calls.
extern "C"
{
    using clap_id = std::uint32_t;
    // The reserved no-id value, used for example as an in_place_pair when a port has no partner.
    constexpr clap_id CLAP_INVALID_ID = UINT32_MAX;

    // Byte capacity of the fixed name arrays, terminating null included.
    constexpr std::size_t CLAP_NAME_SIZE = 256;
    constexpr std::size_t CLAP_PATH_SIZE = 1024;

    struct clap_version_t
    {
        std::uint32_t major;
        std::uint32_t minor;
        std::uint32_t revision;
    };

    // Copied into the descriptor and entry so a host can compare it with its own.
    constexpr clap_version_t CLAP_VERSION { 1, 2, 7 };

    // --- host -----------------------------------------------------------------------------

    struct clap_host_t
    {
        clap_version_t clap_version;
        void* host_data;
        const char* name;
        const char* vendor;
        const char* url;
        const char* version;
        // Returns the host's struct for an extension id such as CLAP_EXT_PARAMS, or null when the
        // host lacks it.
        const void* (*get_extension) (const clap_host_t* host, const char* extension_id);
        void (*request_restart) (const clap_host_t* host);
        void (*request_process) (const clap_host_t* host);
        void (*request_callback) (const clap_host_t* host);
    };

    // --- events ---------------------------------------------------------------------------

    constexpr std::uint16_t CLAP_CORE_EVENT_SPACE_ID = 0;

    // These type numbers mean core events only when the header's space_id is
    // CLAP_CORE_EVENT_SPACE_ID.
    enum : std::uint16_t
    {
        CLAP_EVENT_PARAM_VALUE = 5,
        CLAP_EVENT_PARAM_MOD = 6,
        // Begin and end bracket one user adjustment, letting the host group its automation; both
        // use clap_event_param_gesture_t.
        CLAP_EVENT_PARAM_GESTURE_BEGIN = 7,
        CLAP_EVENT_PARAM_GESTURE_END = 8,
    };

    // 16 bytes: size and time take 8, space_id 2, putting type at 10 and flags at 12.
    struct clap_event_header_t
    {
        std::uint32_t size; // of the whole event, header included
        std::uint32_t time; // frame offset inside the block
        std::uint16_t space_id;
        std::uint16_t type;
        std::uint32_t flags;
    };

    // Laid out as the 16-byte header, param_id at 16, 4 padding bytes so cookie aligns at 24,
    // note_id at 32, the three 2-byte fields from 36 to 42, then 6 padding bytes before value at
    // 48, 56 in all.
    struct clap_event_param_value_t
    {
        clap_event_header_t header;
        clap_id param_id;
        // The cookie from clap_param_info_t, so the receiver can skip looking up param_id.
        void* cookie;
        // -1 in note_id, port_index, channel or key means the event applies to every match.
        std::int32_t note_id;
        std::int16_t port_index;
        std::int16_t channel;
        std::int16_t key;
        double value;
    };

    // 20 bytes with no padding: the header and a 4-byte id, since nothing in either is wider than
    // 4 bytes.
    struct clap_event_param_gesture_t
    {
        clap_event_header_t header;
        clap_id param_id;
    };

    struct clap_input_events_t
    {
        void* ctx;
        std::uint32_t (*size) (const clap_input_events_t* list);
        // Indexes run from 0 to size minus 1, in time order.
        const clap_event_header_t* (*get) (const clap_input_events_t* list, std::uint32_t index);
    };

    struct clap_output_events_t
    {
        void* ctx;
        // Returns false when the event could not be queued.
        bool (*try_push) (const clap_output_events_t* list, const clap_event_header_t* event);
    };

    // --- audio processing -----------------------------------------------------------------

    struct clap_audio_buffer_t
    {
        // One of data32 and data64 holds the samples; each is indexed by channel, then frame.
        float** data32;
        double** data64;
        std::uint32_t channel_count;
        std::uint32_t latency;
        // Bit i set means channel i holds one value for the whole block.
        std::uint64_t constant_mask;
    };

    // Left incomplete: clap_process_t holds only a pointer to it, so no layout is needed.
    struct clap_event_transport_t;

    struct clap_process_t
    {
        std::int64_t steady_time;
        // Frames in this block: every buffer's length and the bound on each event's time.
        std::uint32_t frames_count;
        const clap_event_transport_t* transport;
        const clap_audio_buffer_t* audio_inputs;
        clap_audio_buffer_t* audio_outputs;
        std::uint32_t audio_inputs_count;
        std::uint32_t audio_outputs_count;
        const clap_input_events_t* in_events;
        const clap_output_events_t* out_events;
    };

    using clap_process_status = std::int32_t;

    enum : clap_process_status
    {
        CLAP_PROCESS_ERROR = 0,
        CLAP_PROCESS_CONTINUE = 1,
    };

    // --- plug-in, descriptor, factory, entry ----------------------------------------------

    struct clap_plugin_descriptor_t
    {
        clap_version_t clap_version;
        const char* id;
        const char* name;
        const char* vendor;
        const char* url;
        const char* manual_url;
        const char* support_url;
        const char* version;
        const char* description;
        const char* const* features; // ends with a null pointer
    };

    struct clap_plugin_t
    {
        const clap_plugin_descriptor_t* desc;
        void* plugin_data;
        // Called once after create_plugin, before any other member; destroy is the last call.
        bool (*init) (const clap_plugin_t* plugin);
        void (*destroy) (const clap_plugin_t* plugin);
        // Sample rate and frame-count bounds hold until deactivate; process runs only between
        // start_processing and stop_processing.
        bool (*activate) (const clap_plugin_t* plugin, double sample_rate, std::uint32_t min_frames_count,
                          std::uint32_t max_frames_count);
        void (*deactivate) (const clap_plugin_t* plugin);
        bool (*start_processing) (const clap_plugin_t* plugin);
        void (*stop_processing) (const clap_plugin_t* plugin);
        void (*reset) (const clap_plugin_t* plugin);
        clap_process_status (*process) (const clap_plugin_t* plugin, const clap_process_t* process);
        const void* (*get_extension) (const clap_plugin_t* plugin, const char* id);
        // Runs on the main thread after the plug-in calls the host's request_callback.
        void (*on_main_thread) (const clap_plugin_t* plugin);
    };

    // The id given to the entry's get_factory to obtain a clap_plugin_factory_t.
    constexpr const char* CLAP_PLUGIN_FACTORY_ID = "clap.plugin-factory";

    struct clap_plugin_factory_t
    {
        std::uint32_t (*get_plugin_count) (const clap_plugin_factory_t* factory);
        const clap_plugin_descriptor_t* (*get_plugin_descriptor) (const clap_plugin_factory_t* factory,
                                                                  std::uint32_t index);
        // Returns null when plugin_id matches no descriptor's id.
        const clap_plugin_t* (*create_plugin) (const clap_plugin_factory_t* factory, const clap_host_t* host,
                                               const char* plugin_id);
    };

    struct clap_plugin_entry_t
    {
        clap_version_t clap_version;
        // Called once with the path of the loaded binary before get_factory; deinit is the
        // matching last call.
        bool (*init) (const char* plugin_path);
        void (*deinit)();
        const void* (*get_factory) (const char* factory_id);
    };

    // --- extension: audio ports -----------------------------------------------------------

    constexpr const char* CLAP_EXT_AUDIO_PORTS = "clap.audio-ports";
    constexpr const char* CLAP_PORT_MONO = "mono";
    constexpr const char* CLAP_PORT_STEREO = "stereo";

    enum : std::uint32_t
    {
        CLAP_AUDIO_PORT_IS_MAIN = 1u << 0,
    };

    // Layout: id at 0, name from 4 to 260, flags at 260, channel_count at 264, 4 padding bytes so
    // port_type aligns at 272, in_place_pair at 280, padded to 288.
    struct clap_audio_port_info_t
    {
        clap_id id;
        char name[CLAP_NAME_SIZE];
        std::uint32_t flags;
        std::uint32_t channel_count;
        const char* port_type;
        // The id of the opposite-side port that may share this port's buffer, or CLAP_INVALID_ID.
        clap_id in_place_pair;
    };

    struct clap_plugin_audio_ports_t
    {
        std::uint32_t (*count) (const clap_plugin_t* plugin, bool is_input);
        bool (*get) (const clap_plugin_t* plugin, std::uint32_t index, bool is_input, clap_audio_port_info_t* info);
    };

    // --- extension: audio port configurations ---------------------------------------------

    constexpr const char* CLAP_EXT_AUDIO_PORTS_CONFIG = "clap.audio-ports-config";

    // Layout: the two counts follow the name at 260 and 264 and has_main_input sits at 268; each
    // pointer is padded to an 8-byte boundary, so main_input_port_type lands at 280 and, after
    // has_main_output at 288 and its count at 292, main_output_port_type at 296.
    struct clap_audio_ports_config_t
    {
        clap_id id;
        char name[CLAP_NAME_SIZE];
        std::uint32_t input_port_count;
        std::uint32_t output_port_count;
        bool has_main_input;
        std::uint32_t main_input_channel_count;
        const char* main_input_port_type;
        bool has_main_output;
        std::uint32_t main_output_channel_count;
        const char* main_output_port_type;
    };

    struct clap_plugin_audio_ports_config_t
    {
        std::uint32_t (*count) (const clap_plugin_t* plugin);
        bool (*get) (const clap_plugin_t* plugin, std::uint32_t index, clap_audio_ports_config_t* config);
        // Chooses a configuration by id; the host calls it only while the plug-in is inactive.
        bool (*select) (const clap_plugin_t* plugin, clap_id config_id);
    };

    // --- extension: parameters ------------------------------------------------------------

    constexpr const char* CLAP_EXT_PARAMS = "clap.params";

    // Stepped values are whole numbers, bypass marks the parameter that bypasses processing, and
    // automatable lets the host record changes.
    enum : std::uint32_t
    {
        CLAP_PARAM_IS_STEPPED = 1u << 0,
        CLAP_PARAM_IS_BYPASS = 1u << 4,
        CLAP_PARAM_IS_AUTOMATABLE = 1u << 5,
    };

    enum : std::uint32_t
    {
        CLAP_PARAM_RESCAN_VALUES = 1u << 0,
    };

    // Layout: id, flags and cookie fill 16 bytes, name runs to 272, module to 1296, then three
    // doubles end at 1320.
    struct clap_param_info_t
    {
        clap_id id;
        std::uint32_t flags;
        void* cookie;
        char name[CLAP_NAME_SIZE];
        // A path with '/' separators grouping the parameter in host lists.
        char module[CLAP_PATH_SIZE];
        double min_value;
        double max_value;
        double default_value;
    };

    struct clap_plugin_params_t
    {
        std::uint32_t (*count) (const clap_plugin_t* plugin);
        bool (*get_info) (const clap_plugin_t* plugin, std::uint32_t param_index, clap_param_info_t* param_info);
        bool (*get_value) (const clap_plugin_t* plugin, clap_id param_id, double* out_value);
        // Writes at most out_buffer_capacity bytes, terminating null included.
        bool (*value_to_text) (const clap_plugin_t* plugin, clap_id param_id, double value, char* out_buffer,
                               std::uint32_t out_buffer_capacity);
        bool (*text_to_value) (const clap_plugin_t* plugin, clap_id param_id, const char* param_value_text,
                               double* out_value);
        // Exchanges parameter events with the host while process is not being called.
        void (*flush) (const clap_plugin_t* plugin, const clap_input_events_t* in, const clap_output_events_t* out);
    };

    struct clap_host_params_t
    {
        void (*rescan) (const clap_host_t* host, std::uint32_t flags);
        void (*clear) (const clap_host_t* host, clap_id param_id, std::uint32_t flags);
        void (*request_flush) (const clap_host_t* host);
    };

    // --- extension: state -----------------------------------------------------------------

    constexpr const char* CLAP_EXT_STATE = "clap.state";

    // A read or write may move fewer bytes than asked, so callers loop until done.
    struct clap_istream_t
    {
        void* ctx;
        // Bytes read; 0 at the end of the stream, -1 on an error.
        std::int64_t (*read) (const clap_istream_t* stream, void* buffer, std::uint64_t size);
    };

    struct clap_ostream_t
    {
        void* ctx;
        // Bytes written; -1 on an error.
        std::int64_t (*write) (const clap_ostream_t* stream, const void* buffer, std::uint64_t size);
    };

    struct clap_plugin_state_t
    {
        bool (*save) (const clap_plugin_t* plugin, const clap_ostream_t* stream);
        bool (*load) (const clap_plugin_t* plugin, const clap_istream_t* stream);
    };

    // --- extensions: latency and tail -----------------------------------------------------

    constexpr const char* CLAP_EXT_LATENCY = "clap.latency";

    struct clap_plugin_latency_t
    {
        std::uint32_t (*get) (const clap_plugin_t* plugin);
    };

    constexpr const char* CLAP_EXT_TAIL = "clap.tail";

    struct clap_plugin_tail_t
    {
        // Frames; INT32_MAX or more means an infinite tail.
        std::uint32_t (*get) (const clap_plugin_t* plugin);
    };

    // --- extension: graphical user interface ----------------------------------------------

    constexpr const char* CLAP_EXT_GUI = "clap.gui";
    constexpr const char* CLAP_WINDOW_API_X11 = "x11";

    // 16 bytes: the api pointer at 0, then an 8-byte union at 8 holding the native handle that api
    // names.
    struct clap_window_t
    {
        const char* api;
        union
        {
            void* cocoa;
            // An X window id, an integer rather than a pointer.
            unsigned long x11;
            void* win32;
            void* ptr;
        };
    };

    // Three bools at 0 to 2, one padding byte, then the ratio terms at 4 and 8, 12 bytes in all.
    struct clap_gui_resize_hints_t
    {
        bool can_resize_horizontally;
        bool can_resize_vertically;
        bool preserve_aspect_ratio;
        std::uint32_t aspect_ratio_width;
        std::uint32_t aspect_ratio_height;
    };

    struct clap_plugin_gui_t
    {
        // Usual order is is_api_supported, create, set_scale, get_size, set_parent or
        // set_transient, then show; destroy ends it.
        bool (*is_api_supported) (const clap_plugin_t* plugin, const char* api, bool is_floating);
        bool (*get_preferred_api) (const clap_plugin_t* plugin, const char** api, bool* is_floating);
        bool (*create) (const clap_plugin_t* plugin, const char* api, bool is_floating);
        void (*destroy) (const clap_plugin_t* plugin);
        bool (*set_scale) (const clap_plugin_t* plugin, double scale);
        bool (*get_size) (const clap_plugin_t* plugin, std::uint32_t* width, std::uint32_t* height);
        bool (*can_resize) (const clap_plugin_t* plugin);
        bool (*get_resize_hints) (const clap_plugin_t* plugin, clap_gui_resize_hints_t* hints);
        bool (*adjust_size) (const clap_plugin_t* plugin, std::uint32_t* width, std::uint32_t* height);
        bool (*set_size) (const clap_plugin_t* plugin, std::uint32_t width, std::uint32_t height);
        // Embeds the view in a host window; set_transient instead keeps a floating window above
        // one.
        bool (*set_parent) (const clap_plugin_t* plugin, const clap_window_t* window);
        bool (*set_transient) (const clap_plugin_t* plugin, const clap_window_t* window);
        void (*suggest_title) (const clap_plugin_t* plugin, const char* title);
        bool (*show) (const clap_plugin_t* plugin);
        bool (*hide) (const clap_plugin_t* plugin);
    };

    struct clap_host_gui_t
    {
        void (*resize_hints_changed) (const clap_host_t* host);
        bool (*request_resize) (const clap_host_t* host, std::uint32_t width, std::uint32_t height);
        bool (*request_show) (const clap_host_t* host);
        bool (*request_hide) (const clap_host_t* host);
        // Reports a floating window's closing; was_destroyed says whether the view must be created
        // again.
        void (*closed) (const clap_host_t* host, bool was_destroyed);
    };

    // --- extension: timers on the main thread ---------------------------------------------

    constexpr const char* CLAP_EXT_TIMER_SUPPORT = "clap.timer-support";

    struct clap_plugin_timer_support_t
    {
        // Called on the main thread with the id that register_timer wrote.
        void (*on_timer) (const clap_plugin_t* plugin, clap_id timer_id);
    };

    struct clap_host_timer_support_t
    {
        bool (*register_timer) (const clap_host_t* host, std::uint32_t period_ms, clap_id* timer_id);
        bool (*unregister_timer) (const clap_host_t* host, clap_id timer_id);
    };
}

namespace clap_layout
{
// Checked on the 64-bit platforms that the deliverables are built for.
static_assert (sizeof (void*) == 8, "the layouts below are those of a 64-bit platform");

static_assert (sizeof (clap_version_t) == 12);
// The 12-byte version is padded to 16, so init sits at 16 and three pointers end at 40.
static_assert (sizeof (clap_plugin_entry_t) == 40 && offsetof (clap_plugin_entry_t, init) == 16);
// Nine pointers follow the padded version: id at 16, features at 16 plus 8 times 8, 80, ending at
// 88.
static_assert (sizeof (clap_plugin_descriptor_t) == 88 && offsetof (clap_plugin_descriptor_t, id) == 16
               && offsetof (clap_plugin_descriptor_t, features) == 80);
// Twelve 8-byte pointers; process is the tenth, at 9 times 8, 72.
static_assert (sizeof (clap_plugin_t) == 96 && offsetof (clap_plugin_t, process) == 72);
// host_data at 16 and four strings put get_extension at 56; three callbacks end at 88.
static_assert (sizeof (clap_host_t) == 88 && offsetof (clap_host_t, get_extension) == 56);
static_assert (sizeof (clap_plugin_factory_t) == 24);

static_assert (sizeof (clap_event_header_t) == 16 && offsetof (clap_event_header_t, type) == 10);
static_assert (sizeof (clap_event_param_value_t) == 56 && offsetof (clap_event_param_value_t, param_id) == 16
               && offsetof (clap_event_param_value_t, cookie) == 24 && offsetof (clap_event_param_value_t, key) == 40
               && offsetof (clap_event_param_value_t, value) == 48);
static_assert (sizeof (clap_event_param_gesture_t) == 20);
static_assert (sizeof (clap_input_events_t) == 24 && sizeof (clap_output_events_t) == 16);

// Two pointers and two 4-byte counts put constant_mask at 24.
static_assert (sizeof (clap_audio_buffer_t) == 32 && offsetof (clap_audio_buffer_t, constant_mask) == 24);
// steady_time takes 8, frames_count 4 padded to 16, three pointers reach 40, two counts 48, two
// event pointers 64.
static_assert (sizeof (clap_process_t) == 64 && offsetof (clap_process_t, audio_inputs_count) == 40
               && offsetof (clap_process_t, out_events) == 56);

static_assert (sizeof (clap_audio_port_info_t) == 288 && offsetof (clap_audio_port_info_t, flags) == 260
               && offsetof (clap_audio_port_info_t, port_type) == 272);
static_assert (sizeof (clap_audio_ports_config_t) == 304
               && offsetof (clap_audio_ports_config_t, main_input_port_type) == 280
               && offsetof (clap_audio_ports_config_t, main_output_port_type) == 296);
static_assert (sizeof (clap_param_info_t) == 1320 && offsetof (clap_param_info_t, name) == 16
               && offsetof (clap_param_info_t, module) == 272 && offsetof (clap_param_info_t, min_value) == 1296);
static_assert (sizeof (clap_plugin_params_t) == 48 && sizeof (clap_host_params_t) == 24);
static_assert (sizeof (clap_istream_t) == 16 && sizeof (clap_ostream_t) == 16);
static_assert (sizeof (clap_window_t) == 16 && offsetof (clap_window_t, x11) == 8);
static_assert (sizeof (clap_gui_resize_hints_t) == 12);
static_assert (sizeof (clap_plugin_gui_t) == 120 && sizeof (clap_host_gui_t) == 40);
static_assert (sizeof (clap_host_timer_support_t) == 16);
} // namespace clap_layout
