#pragma once

#include <cstddef>
#include <cstdint>

// The reverb's delay memory: one zeroed heap block of 40 header integers followed by
// 20 rings. Each ring holds ringLength samples plus a guard, so that a read of a
// whole block that starts near the end of a ring runs on into the guard, where the
// block written at the ring's start was copied a second time.
class DelayMemory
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

    static constexpr int preDelayRing = 16;

    // Allocates the block zeroed and fully mapped, so the audio thread never faults on it.
    // Allocation failure leaves isAllocated() false.
    DelayMemory();
    ~DelayMemory();

    DelayMemory (const DelayMemory&) = delete;
    DelayMemory& operator= (const DelayMemory&) = delete;

    bool isAllocated() const noexcept { return block != nullptr; }

    std::int32_t& writePosition (int ring) noexcept { return header()[firstWritePositionIndex + ring]; }
    std::int32_t writePosition (int ring) const noexcept { return header()[firstWritePositionIndex + ring]; }

    float* ring (int index) noexcept { return samples() + std::size_t (index) * ringStride; }
    const float* ring (int index) const noexcept { return samples() + std::size_t (index) * ringStride; }

private:
    std::int32_t* header() const noexcept { return static_cast<std::int32_t*> (block); }
    float* samples() const noexcept { return reinterpret_cast<float*> (header() + headerIntegers); }

    void* block = nullptr;
};
