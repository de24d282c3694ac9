#pragma once

// Counts the mutex and read-write lock acquisitions made on the calling thread while a
// ScopedLockCount lives; other threads are not counted.
class ScopedLockCount
{
public:
    ScopedLockCount();
    ~ScopedLockCount();

    ScopedLockCount (const ScopedLockCount&) = delete;
    ScopedLockCount& operator= (const ScopedLockCount&) = delete;

    int locks() const;
};
