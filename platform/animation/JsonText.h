#pragma once
// Parsing JSON from text already in memory (animation files come as text from the resource
// loader), without exceptions, which the web build does not have.

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace Platform {

class JsonText {
public:
    // Parses text into out; false with error filled in (with line and column for a syntax error).
    static bool Parse(const std::string& text, nlohmann::json& out, std::string& error);
};

}  // namespace Platform
