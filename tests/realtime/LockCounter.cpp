/*
 * Wraps four pthread locking entry points so a test can count lock attempts on its own thread.
 * Each wrapper records the call through noteLock, then forwards to glibc's implementation through
 * the versioned aliases. A ScopedLockCount zeroes the thread_local count and keeps counting on
 * until it is destroyed.
 */
#include "LockCounter.h"

#include <pthread.h>

// The C library's own entry points, which these replacements forward to. Their aliases
// are exported only under glibc's base symbol version, so the references name it.
extern "C" int realMutexLock (pthread_mutex_t*);
extern "C" int realMutexTrylock (pthread_mutex_t*);
extern "C" int realRwlockRdlock (pthread_rwlock_t*);
extern "C" int realRwlockWrlock (pthread_rwlock_t*);
__asm__(".symver realMutexLock, __pthread_mutex_lock@GLIBC_2.2.5");
__asm__(".symver realMutexTrylock, __pthread_mutex_trylock@GLIBC_2.2.5");
__asm__(".symver realRwlockRdlock, __pthread_rwlock_rdlock@GLIBC_2.2.5");
__asm__(".symver realRwlockWrlock, __pthread_rwlock_wrlock@GLIBC_2.2.5");

namespace
{
thread_local bool counting = false;
thread_local int counted = 0;

void noteLock()
{
    if (counting)
        ++counted;
}
} // namespace

ScopedLockCount::ScopedLockCount()
{
    counted = 0;
    counting = true;
}

ScopedLockCount::~ScopedLockCount() { counting = false; }

int ScopedLockCount::locks() const { return counted; }

extern "C" int pthread_mutex_lock (pthread_mutex_t* mutex) noexcept
{
    noteLock();
    return realMutexLock (mutex);
}

extern "C" int pthread_mutex_trylock (pthread_mutex_t* mutex) noexcept
{
    // The count goes up before the real call, so a trylock that fails to get the mutex still
    // counts.
    noteLock();
    return realMutexTrylock (mutex);
}

extern "C" int pthread_rwlock_rdlock (pthread_rwlock_t* lock) noexcept
{
    noteLock();
    return realRwlockRdlock (lock);
}

extern "C" int pthread_rwlock_wrlock (pthread_rwlock_t* lock) noexcept
{
    noteLock();
    return realRwlockWrlock (lock);
}
