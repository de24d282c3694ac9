#pragma once

#include <juce_core/juce_core.h>

#include <optional>

#include "ClapAbi.h"

/** A processor state is well under a megabyte; a stream that goes on past this is refused
    rather than read into memory without end. */
constexpr std::size_t maximumClapStateBytes = 16 * 1024 * 1024;

/** Writes every byte, calling the host's stream again after partial writes. False when the
    stream reports an error or stops taking bytes. */
bool writeWholeStream (const clap_ostream_t& stream, const juce::MemoryBlock& data);

/** Reads until the host's stream reports its end. Nothing when it reports an error, returns
    more than was asked for, or goes on past maximumClapStateBytes. */
std::optional<juce::MemoryBlock> readWholeStream (const clap_istream_t& stream);
