#pragma once

// Counts the allocations made on the calling thread while a ScopedAllocationCount lives;
// other threads (the framework's timer thread) are not counted.
class ScopedAllocationCount
{
public:
    ScopedAllocationCount();
    ~ScopedAllocationCount();

    ScopedAllocationCount (const ScopedAllocationCount&) = delete;
    ScopedAllocationCount& operator= (const ScopedAllocationCount&) = delete;

    int allocations() const;
};
