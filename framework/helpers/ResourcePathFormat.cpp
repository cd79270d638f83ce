/*
 * Formats the number once, then copies the format piece by piece with that text in place of each
 * placeholder.
 */
#include "framework/helpers/ResourcePathFormat.h"

#include <fmt/format.h>

#include <cstdlib>

namespace Orvik {

std::string FormatResourcePath(std::string_view format, int number) {
    // Widened first: the magnitude of the smallest int does not fit an int.
    const long long value = number;
    // The sign is added after padding: -5 becomes "005" and then "-005", whereas padding -5 itself
    // to width three would give "-05".
    const std::string digits = fmt::format("{:03}", std::llabs(value));
    const std::string text = value < 0 ? "-" + digits : digits;
    std::string path;
    path.reserve(format.size() + 8);
    std::size_t from = 0;
    for (std::size_t at = format.find(ResourcePathNumberPlaceholder); at != std::string_view::npos;
         at = format.find(ResourcePathNumberPlaceholder, from)) {
        path.append(format.substr(from, at - from)).append(text);
        from = at + ResourcePathNumberPlaceholder.size();
    }
    path.append(format.substr(from));
    return path;
}

}  // namespace Orvik
