// Debian's VST2 interface headers (fst) do not know the numbers of some opcodes and give them
// placeholders above 100000, so a wrapper compiled against them never answers a host's
// bypass or tail-size call and sends the host calls it does not know. These are the standard
// numbers of every such opcode that the framework's VST2 wrapper and host use; the rest of
// the interface is fst's, unchanged.
#pragma once

#define FST2VST 1

#define effSetBypass fstPlaceholder_effSetBypass
#define effGetTailSize fstPlaceholder_effGetTailSize
#define effKeysRequired fstPlaceholder_effKeysRequired
#define effGetNumMidiInputChannels fstPlaceholder_effGetNumMidiInputChannels
#define effGetNumMidiOutputChannels fstPlaceholder_effGetNumMidiOutputChannels
#define audioMasterIOChanged fstPlaceholder_audioMasterIOChanged
#define audioMasterVendorSpecific fstPlaceholder_audioMasterVendorSpecific
#define audioMasterUpdateDisplay fstPlaceholder_audioMasterUpdateDisplay

#include <pluginterfaces/fst/fst.h>

#undef effSetBypass
#undef effGetTailSize
#undef effKeysRequired
#undef effGetNumMidiInputChannels
#undef effGetNumMidiOutputChannels
#undef audioMasterIOChanged
#undef audioMasterVendorSpecific
#undef audioMasterUpdateDisplay

enum StandardEffectOpcodes : t_fstInt32
{
    effSetBypass = 44,
    effGetTailSize = 52,
    effKeysRequired = 57,
    effGetNumMidiInputChannels = 78,
    effGetNumMidiOutputChannels = 79
};

// The framework stores host opcodes in variables of fst's host-opcode type.
constexpr auto audioMasterIOChanged = static_cast<t_fstHostOpcode> (13);
constexpr auto audioMasterVendorSpecific = static_cast<t_fstHostOpcode> (35);
constexpr auto audioMasterUpdateDisplay = static_cast<t_fstHostOpcode> (42);
