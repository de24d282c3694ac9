#include "DelayMemory.h"

#include "../platform/CommittedMemory.h"

DelayMemory::DelayMemory()
    : block (platform::allocateCommittedZeroed (totalBytes))
{
}

DelayMemory::~DelayMemory() { platform::freeCommitted (block); }
