// Debian's VST2 interface headers (fst), with two kinds of correction for the framework's VST2
// wrapper that is compiled against them.
//
// Opcodes: fst does not know the numbers of some and gives them placeholders above 100000, so
// a wrapper compiled against them never answers a host's bypass or tail-size call and sends
// the host calls it does not know. These are the standard numbers of every such opcode that
// the framework's VST2 wrapper and host use.
//
// Label lengths: the wrapper copies a pin's label into the host's struct with room for the
// given number of characters plus a terminating zero. fst's struct ends with the 8-byte short
// label, and a host built from it has its own memory right after it; so the lengths count the
// characters that fit in each field beside its terminator, and a longer label is cut.
//
// The rest of the interface is fst's, unchanged.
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
#define kVstMaxLabelLen fstOwn_kVstMaxLabelLen
#define kVstMaxShortLabelLen fstOwn_kVstMaxShortLabelLen

#include <pluginterfaces/fst/fst.h>

#undef effSetBypass
#undef effGetTailSize
#undef effKeysRequired
#undef effGetNumMidiInputChannels
#undef effGetNumMidiOutputChannels
#undef audioMasterIOChanged
#undef audioMasterVendorSpecific
#undef audioMasterUpdateDisplay
#undef kVstMaxLabelLen
#undef kVstMaxShortLabelLen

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

constexpr int kVstMaxLabelLen = static_cast<int> (sizeof (VstPinProperties::label)) - 1;
constexpr int kVstMaxShortLabelLen = static_cast<int> (sizeof (VstPinProperties::shortLabel)) - 1;
