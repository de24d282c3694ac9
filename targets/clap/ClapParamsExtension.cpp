/*
 * Connects CLAP's params extension to the instance's ClapParameters: each query finds the
 * initialised instance, checks the host's pointers and forwards the call. flush applies the host's
 * incoming events as host changes, then hands the output queue any editor changes still waiting.
 */
#include "ClapExtensions.h"
#include "ClapPlugin.h"

namespace
{
std::uint32_t count (const clap_plugin_t* plugin)
{
    auto* instance = ClapPlugin::initialisedFrom (plugin);
    // An uninitialised instance reports no parameters.
    return instance != nullptr ? instance->clapParameters().count() : 0u;
}

bool getInfo (const clap_plugin_t* plugin, std::uint32_t index, clap_param_info_t* info)
{
    auto* instance = ClapPlugin::initialisedFrom (plugin);
    return instance != nullptr && info != nullptr && instance->clapParameters().getInfo (index, *info);
}

bool getValue (const clap_plugin_t* plugin, clap_id id, double* value)
{
    auto* instance = ClapPlugin::initialisedFrom (plugin);
    return instance != nullptr && value != nullptr && instance->clapParameters().getValue (id, *value);
}

bool valueToText (const clap_plugin_t* plugin, clap_id id, double value, char* buffer, std::uint32_t capacity)
{
    auto* instance = ClapPlugin::initialisedFrom (plugin);
    return instance != nullptr && instance->clapParameters().valueToText (id, value, buffer, capacity);
}

bool textToValue (const clap_plugin_t* plugin, clap_id id, const char* text, double* value)
{
    auto* instance = ClapPlugin::initialisedFrom (plugin);
    return instance != nullptr && value != nullptr && instance->clapParameters().textToValue (id, text, *value);
}

// Called instead of process while the host is not processing: events apply at once.
void flush (const clap_plugin_t* plugin, const clap_input_events_t* in, const clap_output_events_t* out)
{
    auto* instance = ClapPlugin::initialisedFrom (plugin);
    if (instance == nullptr)
        return;

    auto& parameters = instance->clapParameters();

    // An input list lacking either call is treated as empty, but queued changes are still sent.
    if (in != nullptr && in->size != nullptr && in->get != nullptr)
    {
        // Only the applying of events is marked as the host's; the queued editor changes below are
        // sent whatever happens here.
        const ClapParameters::HostChange hostChange (parameters);
        const auto eventCount = in->size (in);

        // An event the list returns as null is skipped rather than ending the loop.
        for (std::uint32_t i = 0; i < eventCount; ++i)
            if (const auto* event = in->get (in, i))
                parameters.applyHostEvent (*event);
    }

    if (out != nullptr)
        parameters.sendQueuedChanges (*out);
}
} // namespace

const clap_plugin_params_t clapParamsExtension { count, getInfo, getValue, valueToText, textToValue, flush };
