#include "storage/SaveStoreValueText.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

#include "platform/core/IntegerText.h"

namespace Talvo::Engine::SaveStoreValueText {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Skips a run of digits from position i and returns how many there were.
std::size_t SkipDigits(std::string_view text, std::size_t& i) {
    const std::size_t start = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i - start;
}

// The number grammar, checked by hand so that no locale or library quirk widens it.
bool IsDecimalNumber(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t whole = SkipDigits(text, i);
    std::size_t fraction = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        fraction = SkipDigits(text, i);
    }
    if (whole + fraction == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (SkipDigits(text, i) == 0) return false;
    }
    return i == text.size();
}

}  // namespace

std::string OfInt(std::int32_t value) { return std::to_string(value); }

std::string OfFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return fmt::format("{:.7G}", value);
}

std::optional<std::int32_t> ParseInt(std::string_view text) { return Platform::ParseInteger(text); }

std::optional<float> ParseFloat(std::string_view text) {
    text = Trimmed(text);
    if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (text == "Infinity" || text == "+Infinity") return std::numeric_limits<float>::infinity();
    if (text == "-Infinity") return -std::numeric_limits<float>::infinity();
    if (!IsDecimalNumber(text)) return std::nullopt;
    // A stream in the classic locale: "." is the separator whatever the process locale says.
    // (Floating-point from_chars is missing from the web tool chain's library.)
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    double parsed = 0;
    in >> parsed;
    if (in.fail() || !std::isfinite(parsed)) return std::nullopt;
    if (std::fabs(parsed) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(parsed);
}

std::optional<std::int32_t> RoundToInt(float value) {
    if (!std::isfinite(value)) return std::nullopt;
    // nearbyint in the default rounding mode rounds halves to the even neighbour.
    const double rounded = std::nearbyint(static_cast<double>(value));
    if (rounded < static_cast<double>(std::numeric_limits<std::int32_t>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return static_cast<std::int32_t>(rounded);
}

}  // namespace Talvo::Engine::SaveStoreValueText
