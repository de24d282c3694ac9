/*
 * Answers a CLAP host's audio-port questions from the instance's current channel count, and lets
 * the host switch between the two entries of a fixed table of configurations. Every function first
 * looks the instance up through ClapPlugin::initialisedFrom and reports nothing, or refuses, when
 * there is none. Choosing a configuration calls selectChannels, and from then on portInfo
 * describes both ports with the new channel count.
 */
#include <cstring>

#include "ClapExtensions.h"
#include "ClapPlugin.h"

// One input and one output port, both mono or both stereo: the only layouts the processor
// accepts. The host chooses between them through the two configurations.

namespace
{
// One entry a host can choose: id is what selectConfiguration matches, and channels applies to the
// input and the output alike.
struct PortConfiguration
{
    clap_id id;
    const char* name;
    std::uint32_t channels;
    const char* portType;
};

// Each id equals its index, so the index a host enumerates with and the id it selects with name
// the same entry.
constexpr PortConfiguration configurations[] = {
    { 0, "Stereo", 2, CLAP_PORT_STEREO },
    { 1, "Mono", 1, CLAP_PORT_MONO },
};

// The direction flag is ignored: there is one port each way, so an initialised instance reports 1
// for inputs and 1 for outputs.
std::uint32_t portCount (const clap_plugin_t* plugin, bool)
{
    return ClapPlugin::initialisedFrom (plugin) != nullptr ? 1u : 0u;
}

bool portInfo (const clap_plugin_t* plugin, std::uint32_t index, bool isInput, clap_audio_port_info_t* info)
{
    auto* instance = ClapPlugin::initialisedFrom (plugin);
    if (instance == nullptr || info == nullptr || index != 0)
        return false;

    const auto channels = static_cast<std::uint32_t> (instance->channels());
    std::memset (info, 0, sizeof (*info));
    info->id = 0;
    std::strncpy (info->name, isInput ? "Input" : "Output", CLAP_NAME_SIZE - 1);
    info->flags = CLAP_AUDIO_PORT_IS_MAIN;
    info->channel_count = channels;
    // A channel count of 1 is described as mono; any other count is described as stereo.
    info->port_type = channels == 1 ? CLAP_PORT_MONO : CLAP_PORT_STEREO;
    info->in_place_pair = 0;
    return true;
}

std::uint32_t configurationCount (const clap_plugin_t* plugin)
{
    return ClapPlugin::initialisedFrom (plugin) != nullptr ? static_cast<std::uint32_t> (std::size (configurations))
                                                           : 0u;
}

bool configuration (const clap_plugin_t* plugin, std::uint32_t index, clap_audio_ports_config_t* config)
{
    if (ClapPlugin::initialisedFrom (plugin) == nullptr || config == nullptr || index >= std::size (configurations))
        return false;

    const auto& chosen = configurations[index];
    std::memset (config, 0, sizeof (*config));
    config->id = chosen.id;
    std::strncpy (config->name, chosen.name, CLAP_NAME_SIZE - 1);
    config->input_port_count = 1;
    config->output_port_count = 1;
    config->has_main_input = true;
    config->main_input_channel_count = chosen.channels;
    config->main_input_port_type = chosen.portType;
    config->has_main_output = true;
    config->main_output_channel_count = chosen.channels;
    config->main_output_port_type = chosen.portType;
    return true;
}

bool selectConfiguration (const clap_plugin_t* plugin, clap_id id)
{
    auto* instance = ClapPlugin::initialisedFrom (plugin);
    if (instance == nullptr)
        return false;

    // Id 1 leads to selectChannels(1) and its result is returned; an id not in the table returns
    // false.
    for (const auto& candidate : configurations)
        if (candidate.id == id)
            return instance->selectChannels (static_cast<int> (candidate.channels));

    return false;
}
} // namespace

const clap_plugin_audio_ports_t clapAudioPortsExtension { portCount, portInfo };

const clap_plugin_audio_ports_config_t clapAudioPortsConfigExtension { configurationCount, configuration,
                                                                       selectConfiguration };
