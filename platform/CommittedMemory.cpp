#include "CommittedMemory.h"

#include <cstdlib>
#include <cstring>

namespace platform
{
namespace
{
constexpr std::size_t cacheLineBytes = 64;

// Called through a volatile pointer so the compiler cannot drop the writes: they are what
// maps the pages.
void* (*const volatile writeZeros) (void*, int, std::size_t) = std::memset;
} // namespace

void* allocateCommittedZeroed (std::size_t bytes)
{
    const auto rounded = (bytes + cacheLineBytes - 1) / cacheLineBytes * cacheLineBytes;
    void* block = std::aligned_alloc (cacheLineBytes, rounded == 0 ? cacheLineBytes : rounded);

    if (block == nullptr)
        return nullptr;

    writeZeros (block, 0, rounded);
    return block;
}

void freeCommitted (void* block) { std::free (block); }
} // namespace platform
