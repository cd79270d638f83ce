#include "platform/core/IntegerText.h"

#include <charconv>

namespace Platform {
namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<int> ParseInteger(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    const bool hasSign = !text.empty() && (text.front() == '+' || text.front() == '-');
    const std::string_view digits = text.substr(hasSign ? 1 : 0);
    if (digits.empty()) return std::nullopt;
    // Checked by hand: from_chars would stop at the first stray character rather than refuse it.
    for (const char c : digits)
        if (!IsDigit(c)) return std::nullopt;
    // from_chars takes a minus sign but not a plus sign.
    const char* first = text.front() == '+' ? digits.data() : text.data();
    const char* last = text.data() + text.size();
    int value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end != last) return std::nullopt;  // out of range
    return value;
}

}  // namespace Platform
