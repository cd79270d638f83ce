#pragma once
// Resource paths with a number in them ("Common/Effects/EF_{0:D3}/EF_{0:D3}"): every "{0:D3}"
// becomes the number in decimal with at least three digits, zero-padded (3 -> "003",
// 1234 -> "1234", -5 -> "-005"). The rest of the format is copied as it is.

#include <string>
#include <string_view>

namespace Orvik {

// The placeholder a format marks the number with.
inline constexpr std::string_view ResourcePathNumberPlaceholder = "{0:D3}";

// The format with every placeholder replaced by the number.
std::string FormatResourcePath(std::string_view format, int number);

}  // namespace Orvik
