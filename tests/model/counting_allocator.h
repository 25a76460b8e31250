// Counts every allocation of the test program, so that a test can show a real-time path
// allocates nothing. Include in exactly one file of a program: it replaces the global operator
// new and delete. Eigen's own heap check (EIGEN_RUNTIME_NO_MALLOC) catches what Eigen allocates.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace countingAllocator
{
inline std::atomic<long> allocations { 0 };
} // namespace countingAllocator

void* operator new (std::size_t size)
{
    ++countingAllocator::allocations;
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void operator delete (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
