#pragma once

#include <cstddef>

namespace platform
{
/** A zeroed heap block whose pages are all mapped before this returns, so that the audio
    thread never takes a page fault on first use of it. Large blocks are laid out for huge
    pages where the system offers them, which makes the mapping much cheaper. Null when the
    memory cannot be had. */
void* allocateCommittedZeroed (std::size_t bytes);

void freeCommitted (void* block);
} // namespace platform
