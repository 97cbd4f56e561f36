// The counting global operator new, for the allocation test and the core benchmark.
#include "allocationcounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// This operator delete frees what this operator new took from malloc; GCC cannot see the pair.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {
std::atomic<long long> allocations{0};
std::atomic<long long> deletions{0};

void release(void* p) noexcept
{
    if (p)
        deletions.fetch_add(1, std::memory_order_relaxed);
    std::free(p);
}
} // namespace

void* operator new(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }

long long quorbin::test::allocationCount() { return allocations.load(std::memory_order_relaxed); }
long long quorbin::test::liveAllocations()
{
    return allocations.load(std::memory_order_relaxed) - deletions.load(std::memory_order_relaxed);
}
