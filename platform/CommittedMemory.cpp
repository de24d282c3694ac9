#include "CommittedMemory.h"

#include <cstdlib>
#include <cstring>
#include <sys/mman.h>

namespace platform
{
namespace
{
constexpr std::size_t hugePageBytes = std::size_t (2) << 20;

// Called through a volatile pointer so the compiler cannot drop the writes: they are what
// maps the pages.
void* (*const volatile writeZeros) (void*, int, std::size_t) = std::memset;
} // namespace

void* allocateCommittedZeroed (std::size_t bytes)
{
    const auto rounded = (bytes + hugePageBytes - 1) / hugePageBytes * hugePageBytes;
    void* block = std::aligned_alloc (hugePageBytes, rounded);

    if (block == nullptr)
        return nullptr;

    if (rounded >= hugePageBytes)
        ::madvise (block, rounded, MADV_HUGEPAGE);

    writeZeros (block, 0, rounded);
    return block;
}

void freeCommitted (void* block) { std::free (block); }
} // namespace platform
