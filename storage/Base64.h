#pragma once
// Base64 with the standard alphabet, "=" padding and no line breaks: the text form of encrypted
// values in save files and preferences.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Talvo::Engine::Base64 {

// The Base64 text of the bytes (4 characters per started group of 3 bytes).
std::string Encode(std::span<const std::uint8_t> bytes);

// The bytes of a Base64 text, or none when it is not one: a length that is not a multiple of 4,
// a character outside the alphabet (line breaks and spaces included), or misplaced padding.
std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);

}  // namespace Talvo::Engine::Base64
