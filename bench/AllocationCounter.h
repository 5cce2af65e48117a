// Counts heap allocations made by the program, for benchmarks that promise none per step.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace benchsupport {
inline std::atomic<long> allocations{0};
}

// Replaces the program's global allocation functions; include in one file per program.
// Not inlined: GCC would otherwise pair a new-expression with free() and warn.
[[gnu::noinline]] void* operator new(std::size_t size) {
    benchsupport::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) { return operator new(size); }
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
