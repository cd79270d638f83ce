#pragma once
// Counts heap allocations, so benchmarks can report them per frame: every operator new and, where
// the C library is glibc, every malloc, calloc, realloc and aligned allocation besides (the blocks
// of C libraries and of Bullet's allocator never pass through operator new).

#include <cstddef>

namespace QuiverBench {

// Number of heap allocations since the program started, on any thread.
std::size_t AllocationCount();

// Number of operator new calls alone since the program started, on any thread: the C++ code's
// share of the count above, without the C libraries' (a GL driver's, say).
std::size_t NewCount();

}  // namespace QuiverBench
