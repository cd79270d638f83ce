#pragma once
// Reading an asset file from disk as text or as JSON, with errors that say what went wrong.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "platform/device/FileRead.h"

namespace Platform {

// How a JSON file is read.
struct JsonReadOptions {
    // The largest file taken (FileReadLimits gives the kinds).
    std::uint64_t maxBytes = FileReadLimits::Asset;
    // For a file whose content is secret: a syntax error gives only its line and column (the
    // parser's own message quotes the text near the fault), and the text read is wiped from memory
    // once parsed.
    bool secret = false;
};

class AssetFile {
public:
    // The whole file, without a leading UTF-8 byte order mark; false with error filled in when it
    // cannot be read.
    static bool ReadText(const std::string& file, std::string& out, std::string& error);
    // The file parsed as JSON; false with error filled in (with line and column for a syntax
    // error) when it cannot be read or parsed.
    static bool ReadJson(const std::string& file, nlohmann::json& out, std::string& error);
    // The same with a size limit and secrecy of the reader's own.
    static bool ReadJson(const std::string& file, const JsonReadOptions& options, nlohmann::json& out,
                         std::string& error);
    // Text already read, parsed as ReadJson parses a file: a key given twice in one object is
    // refused, and a syntax error gives its line and column ("parse error at line 1, column 5: ...").
    static bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error, bool secret = false);
};

}  // namespace Platform
