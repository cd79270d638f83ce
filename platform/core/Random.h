#pragma once
// The engine's random numbers: one generator for the run, seedable for tests and bots.

#include <cstdint>

namespace Platform {

class Random {
public:
    // A uniform random number in [0, 1].
    static float Value();
    // Restarts the generator from a seed, so a run can be repeated exactly.
    static void Seed(std::uint64_t seed);
};

}  // namespace Platform
