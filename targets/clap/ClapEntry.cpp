#include <atomic>
#include <cstring>

#include "ClapAbi.h"
#include "ClapPlugin.h"

// The one symbol a CLAP host looks up, the factory behind it, and the one plug-in it makes.

namespace
{
const char* const features[] = { "audio-effect", nullptr };

const clap_plugin_descriptor_t descriptor {
    CLAP_VERSION, "com.brekkon.ambrivox", "Ambrivox", "Brekkon", "", "", "", "1.2.0", "Ambrivox", features,
};

// Hosts may call init and deinit more than once; the factory is there between the first init
// and the last deinit.
std::atomic<int> entryInitialisations { 0 };

std::uint32_t pluginCount (const clap_plugin_factory_t*) { return 1; }

const clap_plugin_descriptor_t* pluginDescriptor (const clap_plugin_factory_t*, std::uint32_t index)
{
    return index == 0 ? &descriptor : nullptr;
}

bool isUsableHost (const clap_host_t* host) { return host != nullptr && host->clap_version.major >= 1; }

const clap_plugin_t* createPlugin (const clap_plugin_factory_t*, const clap_host_t* host, const char* pluginId)
{
    if (!isUsableHost (host) || pluginId == nullptr || std::strcmp (pluginId, descriptor.id) != 0)
        return nullptr;

    return (new ClapPlugin (descriptor, *host))->clapPlugin();
}

const clap_plugin_factory_t factory { pluginCount, pluginDescriptor, createPlugin };

bool entryInit (const char*)
{
    ++entryInitialisations;
    return true;
}

void entryDeinit()
{
    auto count = entryInitialisations.load();
    while (count > 0 && !entryInitialisations.compare_exchange_weak (count, count - 1))
    {
    }
}

const void* entryGetFactory (const char* factoryId)
{
    if (entryInitialisations.load() <= 0 || factoryId == nullptr
        || std::strcmp (factoryId, CLAP_PLUGIN_FACTORY_ID) != 0)
        return nullptr;

    return &factory;
}
} // namespace

extern "C" __attribute__ ((visibility ("default"))) const clap_plugin_entry_t clap_entry {
    CLAP_VERSION,
    entryInit,
    entryDeinit,
    entryGetFactory,
};
