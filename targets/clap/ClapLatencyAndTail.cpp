#include <cstdint>

#include "ClapExtensions.h"

namespace
{
std::uint32_t latency (const clap_plugin_t*) { return 0; }

// The delay network feeds back on itself and its decay depends on three parameters, so no
// fixed length bounds it: the tail is reported as infinite, which CLAP spells INT32_MAX.
std::uint32_t tail (const clap_plugin_t*) { return static_cast<std::uint32_t> (INT32_MAX); }
} // namespace

const clap_plugin_latency_t clapLatencyExtension { latency };

const clap_plugin_tail_t clapTailExtension { tail };
