#pragma once
// Reading an asset file from disk as text or as JSON, with errors that say what went wrong.

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace Platform {

class AssetFile {
public:
    // The whole file, without a leading UTF-8 byte order mark; false with error filled in when it
    // cannot be read.
    static bool ReadText(const std::string& file, std::string& out, std::string& error);
    // The file parsed as JSON; false with error filled in (with line and column for a syntax
    // error) when it cannot be read or parsed.
    static bool ReadJson(const std::string& file, nlohmann::json& out, std::string& error);
};

}  // namespace Platform
