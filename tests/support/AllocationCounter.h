// Counts every heap allocation of the program that includes it: it replaces the global operator
// new and delete, so include it in exactly one source file of a test or benchmark program.
// AllocationCount() is the number of allocations made so far (from any thread).
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace allocation_counter {
inline std::atomic<long> count{0};
}  // namespace allocation_counter

inline long AllocationCount() {
    return allocation_counter::count.load(std::memory_order_relaxed);
}

// The replacements pair malloc with free themselves; GCC sees only the new and the free when it
// inlines them into a caller.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
    allocation_counter::count.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
