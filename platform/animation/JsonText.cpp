#include "platform/animation/JsonText.h"

#include <nlohmann/json.hpp>

namespace Platform {
namespace {

// Parsing without exceptions only says "discarded"; a second, event-driven pass is the one way
// to learn where the first syntax error is.
class FirstSyntaxError : public nlohmann::json::json_sax_t {
public:
    std::string message;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& ex) override {
        // Drop the library's "[json.exception.parse_error.101] " tag; keep "parse error at line ...".
        const std::string text = ex.what();
        const std::size_t tagEnd = text.find("] ");
        message = tagEnd == std::string::npos ? text : text.substr(tagEnd + 2);
        return false;
    }
};

}  // namespace

bool JsonText::Parse(const std::string& text, nlohmann::json& out, std::string& error) {
    out = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!out.is_discarded()) return true;
    FirstSyntaxError finder;
    nlohmann::json::sax_parse(text, &finder);
    error = finder.message.empty() ? "is not valid JSON" : finder.message;
    return false;
}

}  // namespace Platform
