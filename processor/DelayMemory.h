#pragma once

#include <cstddef>
#include <cstdint>

// The reverb's delay memory: one zeroed heap block of header integers followed by 16
// line rings and the pre-delay ring. Each ring is followed by a guard, so that a read of
// a whole block that starts near the end of a ring runs on into the guard, where the
// block written at the ring's start was copied a second time.
//
// A ring only has to hold what the engine can read back: every tap window lies within
// the longest tap behind the write position, and the pre-delay reaches back at most
// 320 ms at the highest sample rate the engine accepts. Rings that long give the same
// samples at the same reads as rings of any greater length, so they are sized to that
// and no larger: an instance commits a few megabytes, not hundreds. (Below about
// 11.5 kHz the smallest room can have a tap shorter than one block, whose window runs
// past the write position into samples written one ring length earlier: that length is
// the line ring's own.)
class DelayMemory
{
public:
    // 40 header integers, padded to whole cache lines so that every ring starts on one.
    static constexpr int headerIntegers = 48;
    static constexpr int firstWritePositionIndex = 20;
    static constexpr int lineRingCount = 16;
    static constexpr int preDelayRing = 16;
    static constexpr int guardLength = 300;
    static constexpr int cacheLineFloats = 16;

    static constexpr int lineBlockFrames = 16;
    static constexpr int longestTap = 51998;
    // A power of two, so a write position wraps with a mask.
    static constexpr int lineRingLength = 65536;
    static_assert ((lineRingLength & (lineRingLength - 1)) == 0, "line rings wrap with a mask");
    static_assert (lineRingLength >= longestTap + lineBlockFrames + guardLength, "a line ring must hold every tap");

    // The pre-delay ring holds blocks of 16 left then 16 right samples, and reads back
    // fs / 1000 x 640 + 32 floats for the longest pre-delay.
    static constexpr int preDelayBlockFloats = 32;
    static constexpr double highestSampleRate = 768000.0;
    static constexpr int preDelayRingLength =
        (static_cast<int> (highestSampleRate * 0.001 * 640.0) + 2 * preDelayBlockFloats) / preDelayBlockFloats
        * preDelayBlockFloats;

    // Each 16-sample block of a line ring fills one cache line.
    static constexpr std::size_t lineRingStride =
        (std::size_t (lineRingLength) + guardLength + cacheLineFloats - 1) / cacheLineFloats * cacheLineFloats;
    static constexpr std::size_t totalBytes =
        sizeof (std::int32_t) * headerIntegers
        + sizeof (float) * (lineRingCount * lineRingStride + std::size_t (preDelayRingLength) + guardLength);

    // Allocates the block zeroed and fully mapped, so the audio thread never faults on it.
    // Allocation failure leaves isAllocated() false.
    DelayMemory();
    ~DelayMemory();

    DelayMemory (const DelayMemory&) = delete;
    DelayMemory& operator= (const DelayMemory&) = delete;

    bool isAllocated() const noexcept { return block != nullptr; }

    /** Back to the state of a new block: every ring silent, every write position at 0. */
    void clear() noexcept;

    std::int32_t& writePosition (int ring) noexcept { return header()[firstWritePositionIndex + ring]; }
    std::int32_t writePosition (int ring) const noexcept { return header()[firstWritePositionIndex + ring]; }

    // Rings 0 to 15 belong to the delay lines, ring 16 to the pre-delay.
    float* ring (int index) noexcept { return samples() + std::size_t (index) * lineRingStride; }
    const float* ring (int index) const noexcept { return samples() + std::size_t (index) * lineRingStride; }

private:
    std::int32_t* header() const noexcept { return static_cast<std::int32_t*> (block); }
    float* samples() const noexcept { return reinterpret_cast<float*> (header() + headerIntegers); }

    void* block = nullptr;
};
