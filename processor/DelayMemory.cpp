/*
 * Owns the delay block: committed zeroed on construction, freed on destruction, rezeroed whole by
 * clear.
 */
#include "DelayMemory.h"

#include <cstring>

#include "../platform/CommittedMemory.h"

DelayMemory::DelayMemory()
    : block (platform::allocateCommittedZeroed (totalBytes))
{
}

DelayMemory::~DelayMemory() { platform::freeCommitted (block); }

void DelayMemory::clear() noexcept
{
    if (block != nullptr)
        std::memset (block, 0, totalBytes);
}
