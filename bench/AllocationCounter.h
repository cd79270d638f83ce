#pragma once
// Counts heap allocations made through operator new, so benchmarks can report them per frame.

#include <cstddef>

namespace QuiverBench {

// Number of operator new calls since the program started.
std::size_t AllocationCount();

}  // namespace QuiverBench
