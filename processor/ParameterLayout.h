#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The eight host-visible parameters, in the order hosts index them. Their IDs are stored in
    host projects and preset files, so they never change. */
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();
