#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// The delay block at its full length: 40 header integers, then 20 rings of 2,502,400
// samples with a guard of 300 each, 200,216,160 bytes in all. The engine keeps only what
// its reads can reach; this layout, where nothing is ever overwritten before a whole ring
// has passed, is what the plain reference runs on, so the two must agree bit for bit.
class FullDelayMemory
{
public:
    static constexpr int headerIntegers = 40;
    static constexpr int firstWritePositionIndex = 20;
    static constexpr int ringCount = 20;
    static constexpr int ringLength = 2502400;
    static constexpr int guardLength = 300;
    static constexpr int ringStride = ringLength + guardLength;
    static constexpr std::size_t totalBytes =
        sizeof (std::int32_t) * headerIntegers + sizeof (float) * std::size_t (ringCount) * ringStride;
    static_assert (totalBytes == 200216160, "the full layout is 200,216,160 bytes");

    // Zero pages are mapped lazily; the reference has no real-time duty.
    FullDelayMemory()
        : block (std::calloc (1, totalBytes))
    {
    }

    ~FullDelayMemory() { std::free (block); }

    FullDelayMemory (const FullDelayMemory&) = delete;
    FullDelayMemory& operator= (const FullDelayMemory&) = delete;

    bool isAllocated() const noexcept { return block != nullptr; }

    std::int32_t& writePosition (int ring) noexcept { return header()[firstWritePositionIndex + ring]; }

    float* ring (int index) noexcept { return samples() + std::size_t (index) * ringStride; }

private:
    std::int32_t* header() const noexcept { return static_cast<std::int32_t*> (block); }
    float* samples() const noexcept { return reinterpret_cast<float*> (header() + headerIntegers); }

    void* block = nullptr;
};
