#include "platform/core/Random.h"

#include <random>

namespace Platform {
namespace {
std::mt19937_64& Generator() {
    static std::mt19937_64 generator{std::random_device{}()};
    return generator;
}
}  // namespace

float Random::Value() {
    // 24 random bits give every float in [0, 1] on an even grid, both ends included.
    const auto bits = static_cast<std::uint32_t>(Generator()() >> 40);
    return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1u);
}

void Random::Seed(std::uint64_t seed) { Generator().seed(seed); }

}  // namespace Platform
