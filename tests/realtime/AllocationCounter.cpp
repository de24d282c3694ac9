/*
 * Replaces the global new and delete operators so a test can count heap allocations on its own
 * thread. Every new form goes through allocate or allocateAligned, which bump a thread_local count
 * only while a ScopedAllocationCount has counting on; every delete form returns memory with
 * std::free.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace
{
thread_local bool counting = false;
thread_local int counted = 0;

void* allocate (std::size_t size)
{
    if (counting)
        ++counted;
    // A zero-byte request asks malloc for one byte so new still returns a usable pointer; a null
    // result becomes std::bad_alloc.
    if (void* block = std::malloc (size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}

void* allocateAligned (std::size_t size, std::align_val_t alignment)
{
    if (counting)
        ++counted;
    const auto align = static_cast<std::size_t> (alignment);
    // aligned_alloc takes a size that is a multiple of the alignment: 20 bytes at alignment 16
    // rounds to 32, and 0 becomes one alignment unit.
    const auto rounded = (size + align - 1) / align * align;
    if (void* block = std::aligned_alloc (align, rounded == 0 ? align : rounded))
        return block;
    throw std::bad_alloc();
}
} // namespace

ScopedAllocationCount::ScopedAllocationCount()
{
    // Nested counts on one thread share this state: an inner one zeroes the outer count, and its
    // destructor stops counting for both.
    counted = 0;
    counting = true;
}

ScopedAllocationCount::~ScopedAllocationCount() { counting = false; }

int ScopedAllocationCount::allocations() const { return counted; }

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return allocate (size);
    }
    catch (...)
    {
        return nullptr;
    }
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return allocate (size);
    }
    catch (...)
    {
        return nullptr;
    }
}
void* operator new (std::size_t size, std::align_val_t alignment) { return allocateAligned (size, alignment); }
void* operator new[] (std::size_t size, std::align_val_t alignment) { return allocateAligned (size, alignment); }

void operator delete (void* block) noexcept { std::free (block); }
void operator delete[] (void* block) noexcept { std::free (block); }
void operator delete (void* block, std::size_t) noexcept { std::free (block); }
void operator delete[] (void* block, std::size_t) noexcept { std::free (block); }
void operator delete (void* block, std::align_val_t) noexcept { std::free (block); }
void operator delete[] (void* block, std::align_val_t) noexcept { std::free (block); }
void operator delete (void* block, std::size_t, std::align_val_t) noexcept { std::free (block); }
void operator delete[] (void* block, std::size_t, std::align_val_t) noexcept { std::free (block); }
