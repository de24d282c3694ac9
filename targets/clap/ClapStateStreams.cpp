/*
 * Moves a whole state block across the host's CLAP streams, calling again and again because one
 * call may move fewer bytes than were asked for.
 */
#include "ClapStateStreams.h"

bool writeWholeStream (const clap_ostream_t& stream, const juce::MemoryBlock& data)
{
    if (stream.write == nullptr)
        return false;

    const auto* bytes = static_cast<const char*> (data.getData());
    std::size_t written = 0;

    while (written < data.getSize())
    {
        const auto remaining = static_cast<std::uint64_t> (data.getSize() - written);
        const auto result = stream.write (&stream, bytes + written, remaining);

        // Zero counts as failure, since a stream that takes nothing would keep the loop going;
        // writing 10000 bytes as 4096, 4096 and 1808 succeeds.
        if (result <= 0 || static_cast<std::uint64_t> (result) > remaining)
            return false;

        written += static_cast<std::size_t> (result);
    }

    return true;
}

std::optional<juce::MemoryBlock> readWholeStream (const clap_istream_t& stream)
{
    if (stream.read == nullptr)
        return std::nullopt;

    constexpr std::size_t chunkBytes = 4096;
    juce::MemoryBlock data;
    char chunk[chunkBytes];

    for (;;)
    {
        const auto result = stream.read (&stream, chunk, chunkBytes);

        // Zero is the end of the stream, so an empty stream gives an empty block rather than
        // nothing.
        if (result == 0)
            return data;

        // The cap is checked before appending, so the block never grows past
        // maximumClapStateBytes.
        if (result < 0 || static_cast<std::uint64_t> (result) > chunkBytes
            || data.getSize() + static_cast<std::size_t> (result) > maximumClapStateBytes)
            return std::nullopt;

        data.append (chunk, static_cast<std::size_t> (result));
    }
}
