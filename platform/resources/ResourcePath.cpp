#include "platform/resources/ResourcePath.h"

#include <filesystem>
#include <system_error>

namespace Platform {
namespace {

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

std::string ResourcePath::Problem(std::string_view path) {
    if (path.empty()) return "the path is empty";
    for (char c : path) {
        if (c == '\\') return "it contains a backslash; parts are separated by '/'";
        if (static_cast<unsigned char>(c) < 0x20) return "it contains a control character";
    }
    if (path.front() == '/') return "it is absolute; resource paths are relative to the resources folder";
    // A drive letter ("C:") would make the path absolute on some systems.
    if (path.size() >= 2 && path[1] == ':') return "it starts with a drive letter";

    std::size_t start = 0;
    // In "a//b" the second round starts at 2 and finds a '/' right there, so the part is empty and
    // the path is refused. The <= catches a trailing '/' in the same way.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (part.empty()) return "it has an empty part (a doubled or trailing '/')";
        if (part == "..") return "it contains '..'";
        if (part == ".") return "it contains a '.' part";
        start = end + 1;
    }
    // Locate appends the extension itself, so "a.json" would be looked up as "a.json.json". Other
    // dots are fine: "v1.2" passes.
    for (std::string_view extension : KnownExtensions)
        if (EndsWith(path, extension))
            return "it ends with the file extension '" + std::string(extension) + "'; leave the extension out";
    return {};
}

std::optional<std::string> ResourcePath::Locate(const std::string& assetRoot, std::string_view path,
                                                std::span<const std::string_view> extensions) {
    std::string base = assetRoot;
    if (!base.empty() && base.back() != '/') base += '/';
    base += "resources/";
    base += path;
    for (std::string_view extension : extensions) {
        std::string file = base + std::string(extension);
        // Anything but a folder is the asset: a FIFO or a device there reaches the reader, which
        // refuses it with a line naming it, instead of reading as "no such asset".
        std::error_code error;
        const auto status = std::filesystem::status(file, error);
        if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) return file;
    }
    return std::nullopt;
}

}  // namespace Platform
