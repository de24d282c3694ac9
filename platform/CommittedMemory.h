#pragma once

#include <cstddef>

namespace platform
{
/** A zeroed heap block, aligned to a cache line, whose pages are all mapped before this
    returns, so that the audio thread never takes a page fault on first use of it. Null when
    the memory cannot be had. */
void* allocateCommittedZeroed (std::size_t bytes);

void freeCommitted (void* block);
} // namespace platform
