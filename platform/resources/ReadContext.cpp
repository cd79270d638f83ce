/*
 * Keeps the first failure of a read with the place where it occurred, and words JSON values for
 * such messages.
 */
#include "platform/resources/ReadContext.h"

#include <nlohmann/json.hpp>

namespace Platform {

bool ReadContext::Fail(const std::string& what) {
    // The path is read at the moment of the call, so Fail has to run while the Step is still in
    // scope. "bad" at /children/0 is kept as "/children/0: bad".
    if (_error.empty()) _error = _path.Text().empty() ? what : _path.Text() + ": " + what;
    return false;
}

std::string ReadContext::Describe(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return value.get<bool>() ? "true" : "false";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            return "an array of " + std::to_string(value.size());
        case nlohmann::json::value_t::number_integer:
            return "the number " + std::to_string(value.get<std::int64_t>());
        case nlohmann::json::value_t::number_unsigned:
            return "the number " + std::to_string(value.get<std::uint64_t>());
        case nlohmann::json::value_t::number_float:
            // dump() gives the short form, 0.5, where std::to_string would give 0.500000.
            return "the number " + value.dump();
        default:
            return "a value of another kind";
    }
}

}  // namespace Platform
