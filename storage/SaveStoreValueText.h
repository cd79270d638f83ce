#pragma once
// The conversions of a store value at read time: every value read from the file is a text, so the
// getters turn texts into numbers, and the file holds numbers as text. Numbers always use "." as
// the decimal separator, whatever the process locale, so a file reads the same everywhere.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Talvo::Engine::SaveStoreValueText {

// Decimal digits with a leading "-" when negative.
std::string OfInt(std::int32_t value);
// General notation with up to 7 significant digits: 0.5 gives "0.5", 0.00001 gives "1E-05",
// 1e8 gives "1E+08"; "NaN", "Infinity" and "-Infinity" for the non-finite values.
std::string OfFloat(float value);

// A decimal integer with an optional sign, white space around it allowed; none when the text is
// not one or lies outside the 32-bit range.
std::optional<std::int32_t> ParseInt(std::string_view text);
// A decimal number (optional sign, digits with an optional fraction, optional exponent) or one
// of the texts OfFloat writes for non-finite values, white space around it allowed; none when
// the text is not one or overflows a float.
std::optional<float> ParseFloat(std::string_view text);
// The float rounded to the nearest integer, halves to the even neighbour; none for a value
// outside the 32-bit range or NaN.
std::optional<std::int32_t> RoundToInt(float value);

}  // namespace Talvo::Engine::SaveStoreValueText
