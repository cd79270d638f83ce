#pragma once
// Byte images of numbers, little-endian whatever the host order, as the save files store them.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace Talvo::Engine::LittleEndian {

// The unsigned integer of the same width as T, which carries T's bits.
template <class T>
using BitsOf = std::conditional_t<sizeof(T) == 1, std::uint8_t,
                                  std::conditional_t<sizeof(T) == 2, std::uint16_t,
                                                     std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;

// Writes the sizeof(T) bytes of value to out, least significant byte first.
template <class T>
void Store(T value, std::uint8_t* out) {
    static_assert((std::is_arithmetic_v<T> || std::is_same_v<T, char16_t>)&&!std::is_same_v<T, bool>);
    // memcpy rather than std::bit_cast: the web tool chain's library does not have it yet.
    BitsOf<T> bits;
    std::memcpy(&bits, &value, sizeof(T));
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        out[i] = static_cast<std::uint8_t>(bits & 0xFFu);
        if constexpr (sizeof(T) > 1) bits = static_cast<BitsOf<T>>(bits >> 8);
    }
}

// Reads a T from the sizeof(T) bytes at in, least significant byte first.
template <class T>
T Load(const std::uint8_t* in) {
    static_assert((std::is_arithmetic_v<T> || std::is_same_v<T, char16_t>)&&!std::is_same_v<T, bool>);
    BitsOf<T> bits = 0;
    for (std::size_t i = sizeof(T); i-- > 0;) {
        if constexpr (sizeof(T) > 1) bits = static_cast<BitsOf<T>>(bits << 8);
        bits = static_cast<BitsOf<T>>(bits | in[i]);
    }
    T value;
    std::memcpy(&value, &bits, sizeof(T));
    return value;
}

}  // namespace Talvo::Engine::LittleEndian
