#include "platform/resources/AssetFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "platform/device/FileRead.h"
#include "platform/resources/JsonPath.h"

namespace Platform {
namespace {

// Builds the document itself rather than through json::parse, to refuse a key given twice in
// one object (json::parse keeps the last silently) and to report where it stands; errors come
// back as values, which the web build (no exceptions) needs.
class DocumentBuilder : public nlohmann::json::json_sax_t {
public:
    nlohmann::json root;
    std::string error;
    bool syntaxError = false;  // error is the parser's, which quotes the text near the fault

    bool null() override { return Put(nullptr); }
    bool boolean(bool value) override { return Put(value); }
    bool number_integer(number_integer_t value) override { return Put(value); }
    bool number_unsigned(number_unsigned_t value) override { return Put(value); }
    bool number_float(number_float_t value, const string_t&) override { return Put(value); }
    bool string(string_t& value) override { return Put(std::move(value)); }
    bool binary(binary_t& value) override { return Put(nlohmann::json::binary(std::move(value))); }
    bool start_object(std::size_t) override { return Open(nlohmann::json::object()); }
    bool key(string_t& key) override {
        Level& level = _open.back();
        if (level.value->contains(key)) {
            JsonPath path = PathToOpen();
            path.Push(key);
            error = path.Text() + ": the key '" + key + "' is given twice";
            return false;
        }
        level.key = std::move(key);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(nlohmann::json::array()); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& ex) override {
        // "[json.exception.parse_error.101] parse error at line 2, column 5: ..." -> from "parse error".
        std::string text = ex.what();
        const std::size_t bracket = text.find("] ");
        error = bracket == std::string::npos ? text : text.substr(bracket + 2);
        syntaxError = true;
        return false;
    }

private:
    struct Level {
        nlohmann::json* value;
        std::string key;      // in an object: the key of the value that comes next
        std::string segment;  // how this level's parent names it, for paths
    };

    // Only the innermost open container grows, so pointers to the outer ones stay valid.
    nlohmann::json* Insert(nlohmann::json value, std::string& segment) {
        if (_open.empty()) {
            root = std::move(value);
            return &root;
        }
        Level& level = _open.back();
        if (level.value->is_array()) {
            segment = std::to_string(level.value->size());
            level.value->push_back(std::move(value));
            return &level.value->back();
        }
        segment = level.key;
        nlohmann::json& slot = (*level.value)[level.key];
        slot = std::move(value);
        return &slot;
    }
    bool Put(nlohmann::json value) {
        std::string segment;
        Insert(std::move(value), segment);
        return true;
    }
    bool Open(nlohmann::json container) {
        std::string segment;
        nlohmann::json* inserted = Insert(std::move(container), segment);
        _open.push_back({inserted, {}, std::move(segment)});
        return true;
    }
    bool Close() {
        _open.pop_back();
        return true;
    }
    JsonPath PathToOpen() const {
        JsonPath path;
        for (std::size_t i = 1; i < _open.size(); ++i) path.Push(_open[i].segment);
        return path;
    }

    std::vector<Level> _open;
};

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// The whole file, with the message after the file's name when it cannot be read.
bool ReadWhole(const std::string& file, std::uint64_t maxBytes, std::string& out, std::string& error) {
    FileReadError why;
    if (ReadWholeFile(file, maxBytes, out, why)) return true;
    error = why.fault == FileReadFault::Missing || why.fault == FileReadFault::Unreadable
                ? "cannot be opened: " + why.why
                : why.why;
    return false;
}

// Overwrites the text's bytes before it is freed, in a way the compiler keeps.
void Wipe(std::string& text) {
    volatile char* bytes = text.data();
    for (std::size_t i = 0; i < text.size(); ++i) bytes[i] = 0;
    text.clear();
}

}  // namespace

bool AssetFile::ReadText(const std::string& file, std::string& out, std::string& error) {
    if (!ReadWhole(file, FileReadLimits::Asset, out, error)) return false;
    if (out.size() >= 3 && out.compare(0, 3, ByteOrderMark) == 0) out.erase(0, 3);
    return true;
}

bool AssetFile::ReadJson(const std::string& file, nlohmann::json& out, std::string& error) {
    return ReadJson(file, JsonReadOptions{}, out, error);
}

bool AssetFile::ReadJson(const std::string& file, const JsonReadOptions& options, nlohmann::json& out,
                         std::string& error) {
    std::string text;
    if (!ReadWhole(file, options.maxBytes, text, error)) return false;
    // Skipped, not erased: erasing would leave a copy of the tail beyond the text's end.
    std::string_view body = text;
    if (body.substr(0, 3) == ByteOrderMark) body.remove_prefix(3);
    const bool parsed = ParseJson(body, out, error, options.secret);
    if (options.secret) Wipe(text);
    return parsed;
}

bool AssetFile::ParseJson(std::string_view text, nlohmann::json& out, std::string& error, bool secret) {
    DocumentBuilder builder;
    if (nlohmann::json::sax_parse(text, &builder) && builder.error.empty()) {
        out = std::move(builder.root);
        return true;
    }
    if (builder.error.empty())
        error = "is not valid JSON";
    else if (secret && builder.syntaxError)
        // "parse error at line 2, column 5: <the parser's words, quoting the text>" -> up to the colon.
        error = builder.error.substr(0, builder.error.find(": ")) + ": not valid JSON";
    else
        error = builder.error;
    return false;
}

}  // namespace Platform
