#pragma once
// Reading whole numbers written by people: save entries, table cells, command-line values.

#include <optional>
#include <string_view>

namespace Platform {

// The decimal integer the text holds: an optional "+" or "-", then digits only, with white space
// (space, tab, line breaks) allowed around it. None when the text is empty, holds anything else
// ("1.0", "0x10", "1 2", "+-1") or lies outside the range of int.
std::optional<int> ParseInteger(std::string_view text);

}  // namespace Platform
