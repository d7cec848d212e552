#pragma once

// Counts heap allocations, so a benchmark can show that a steady state
// allocates nothing. Include it in one file of a benchmark program only: it
// replaces the global operator new and delete.
#include <cstddef>
#include <cstdlib>
#include <new>

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"  // GCC cannot see new and delete are replaced together

inline size_t g_allocations = 0;

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
