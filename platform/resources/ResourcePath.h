#pragma once
// Resource paths ("Ingame/Weapon/Weapon_001_arrow"): the checks that keep them inside the asset
// folder, and the lookup of the file a path names.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Platform {

class ResourcePath {
public:
    // Every extension a resource file may have; a resource path is written without it.
    static constexpr std::array<std::string_view, 6> KnownExtensions{".json", ".csv", ".txt", ".wav", ".ogg", ".png"};
    // The extensions of files read as text, in the order they are tried.
    static constexpr std::array<std::string_view, 3> TextExtensions{".txt", ".csv", ".json"};
    // The extension of object templates.
    static constexpr std::array<std::string_view, 1> TemplateExtensions{".json"};

    // Empty when the path may be used; otherwise what is wrong with it (for an error message).
    static std::string Problem(std::string_view path);

    // The first existing file <assetRoot>/resources/<path><extension>, trying the extensions in
    // order; none when there is no such file. Whatever is not a folder counts, so that a reader
    // names a FIFO or device found there. The path must have passed Problem().
    static std::optional<std::string> Locate(const std::string& assetRoot, std::string_view path,
                                             std::span<const std::string_view> extensions);
};

}  // namespace Platform
