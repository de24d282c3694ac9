// Used only by the test host's own JUCE build. Debian's VST2 interface headers declare the
// speaker list of a speaker arrangement as a flexible array, while JUCE's VST2 hosting sizes
// its arrangements for eight built-in entries and so writes past the end of its own heap
// block when it prepares a stereo plug-in. This declares the eight entries; the layout of
// what crosses the interface is unchanged. The opcodes take their standard numbers, as in
// the plug-in's own build.
#pragma once

#define VstSpeakerArrangement VstSpeakerArrangementWithoutEntries
#include <Vst2Interface.h>
#undef VstSpeakerArrangement

struct VstSpeakerArrangement
{
    int type;
    int numChannels;
    VstSpeakerProperties speakers[8];
};
