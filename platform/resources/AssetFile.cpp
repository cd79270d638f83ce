#include "platform/resources/AssetFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace Platform {
namespace {

// Finds only the first syntax error, for a message; the document itself is parsed without
// exceptions, which the web build does not have.
class SyntaxErrorFinder : public nlohmann::json::json_sax_t {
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
        // "[json.exception.parse_error.101] parse error at line 2, column 5: ..." -> from "parse error".
        std::string text = ex.what();
        const std::size_t bracket = text.find("] ");
        message = bracket == std::string::npos ? text : text.substr(bracket + 2);
        return false;
    }
};

}  // namespace

bool AssetFile::ReadText(const std::string& file, std::string& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = std::string("cannot be opened: ") + std::strerror(errno);
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        error = "cannot be read";
        return false;
    }
    out = std::move(buffer).str();
    if (out.size() >= 3 && out.compare(0, 3, "\xEF\xBB\xBF") == 0) out.erase(0, 3);
    return true;
}

bool AssetFile::ReadJson(const std::string& file, nlohmann::json& out, std::string& error) {
    std::string text;
    if (!ReadText(file, text, error)) return false;
    out = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!out.is_discarded()) return true;
    SyntaxErrorFinder finder;
    nlohmann::json::sax_parse(text, &finder);
    error = finder.message.empty() ? "is not valid JSON" : finder.message;
    return false;
}

}  // namespace Platform
