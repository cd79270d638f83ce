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

}  // namespace

bool AssetFile::ReadText(const std::string& file, std::string& out, std::string& error) {
    FileReadError why;
    if (!ReadWholeFile(file, FileReadLimits::Asset, out, why)) {
        error = why.fault == FileReadFault::Missing || why.fault == FileReadFault::Unreadable
                    ? "cannot be opened: " + why.why
                    : why.why;
        return false;
    }
    if (out.size() >= 3 && out.compare(0, 3, "\xEF\xBB\xBF") == 0) out.erase(0, 3);
    return true;
}

bool AssetFile::ReadJson(const std::string& file, nlohmann::json& out, std::string& error) {
    std::string text;
    if (!ReadText(file, text, error)) return false;
    DocumentBuilder builder;
    if (nlohmann::json::sax_parse(text, &builder) && builder.error.empty()) {
        out = std::move(builder.root);
        return true;
    }
    error = builder.error.empty() ? "is not valid JSON" : builder.error;
    return false;
}

}  // namespace Platform
