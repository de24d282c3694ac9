#pragma once

#include "ClapAbi.h"

// The extension tables the plug-in hands to hosts. Each function finds its instance and
// refuses, or does nothing, when the instance is missing or not initialised.

extern const clap_plugin_audio_ports_t clapAudioPortsExtension;
extern const clap_plugin_audio_ports_config_t clapAudioPortsConfigExtension;
extern const clap_plugin_params_t clapParamsExtension;
extern const clap_plugin_state_t clapStateExtension;
extern const clap_plugin_latency_t clapLatencyExtension;
extern const clap_plugin_tail_t clapTailExtension;
extern const clap_plugin_gui_t clapGuiExtension;
extern const clap_plugin_timer_support_t clapTimerSupportExtension;
