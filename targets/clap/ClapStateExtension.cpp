/*
 * Backs the CLAP state extension: save and load refuse an uninitialised instance or a null stream,
 * then hand the stream to the instance's saveState or loadState.
 */
#include "ClapExtensions.h"
#include "ClapPlugin.h"

namespace
{
bool save (const clap_plugin_t* plugin, const clap_ostream_t* stream)
{
    auto* instance = ClapPlugin::initialisedFrom (plugin);
    return instance != nullptr && stream != nullptr && instance->saveState (*stream);
}

bool load (const clap_plugin_t* plugin, const clap_istream_t* stream)
{
    auto* instance = ClapPlugin::initialisedFrom (plugin);
    return instance != nullptr && stream != nullptr && instance->loadState (*stream);
}
} // namespace

const clap_plugin_state_t clapStateExtension { save, load };
