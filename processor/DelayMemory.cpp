#include "DelayMemory.h"

#include "../platform/CommittedMemory.h"

static_assert (DelayMemory::totalBytes == 200216160, "delay memory layout changed");

DelayMemory::DelayMemory()
    : block (platform::allocateCommittedZeroed (totalBytes))
{
}

DelayMemory::~DelayMemory() { platform::freeCommitted (block); }
