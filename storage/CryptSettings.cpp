#include "storage/CryptSettings.h"

#include <openssl/crypto.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/device/FileRead.h"
#include "storage/StorageError.h"

namespace Talvo::Engine {
namespace {

struct Settings {
    std::string secretKey;
    std::string keyBase;
    bool loaded = false;
};

Settings& Current() {
    static Settings settings;
    return settings;
}

void Forget(std::string& text) {
    if (!text.empty()) OPENSSL_cleanse(text.data(), text.size());
    text.clear();
}

bool Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

bool IsWellFormedKeyText(const std::string& text) {
    if (text.size() != 12) return false;
    for (const char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// Checks one field; the message names the field but never repeats its value.
bool ReadKeyText(const nlohmann::json& root, const char* field, const std::string& path, std::string& out,
                 std::string* error) {
    const auto found = root.find(field);
    if (found == root.end()) return Fail(error, "crypt settings " + path + ": \"" + field + "\" is missing");
    if (!found->is_string() || !IsWellFormedKeyText(found->get_ref<const std::string&>()))
        return Fail(error,
                    "crypt settings " + path + ": \"" + field + "\" must be a text of 12 ASCII letters or digits");
    out = found->get<std::string>();
    return true;
}

}  // namespace

bool CryptSettings::LoadFromAssetFolder(const std::string& assetFolder, std::string* error) {
    std::string path = assetFolder;
    if (!path.empty() && path.back() != '/') path += '/';
    return LoadFromFile(path + AssetFile, error);
}

bool CryptSettings::LoadFromFile(const std::string& path, std::string* error) {
    std::string text;
    Platform::FileReadError why;
    if (!Platform::ReadWholeFile(path, Platform::FileReadLimits::Settings, text, why))
        return Fail(error, "crypt settings " + path + ": " +
                               (why.fault == Platform::FileReadFault::Missing ? std::string("cannot open the file")
                                                                              : "cannot read it: " + why.why));

    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The library's own message quotes the text near the fault, which may be a key.
        Forget(text);
        return Fail(error, "crypt settings " + path + ": not valid JSON (at byte " + std::to_string(e.byte) + ")");
    }
    Forget(text);
    if (!root.is_object()) return Fail(error, "crypt settings " + path + ": the top level must be an object");

    Settings read;
    if (!ReadKeyText(root, "secretKey", path, read.secretKey, error)) return false;
    if (!ReadKeyText(root, "keyBase", path, read.keyBase, error)) return false;
    Override(read.secretKey, read.keyBase);
    Forget(read.secretKey);
    Forget(read.keyBase);
    return true;
}

void CryptSettings::Override(const std::string& secretKey, const std::string& keyBase) {
    Settings& settings = Current();
    Forget(settings.secretKey);
    Forget(settings.keyBase);
    settings.secretKey = secretKey;
    settings.keyBase = keyBase;
    settings.loaded = true;
}

void CryptSettings::Reset() {
    Settings& settings = Current();
    Forget(settings.secretKey);
    Forget(settings.keyBase);
    settings.loaded = false;
}

bool CryptSettings::IsLoaded() { return Current().loaded; }

const std::string& CryptSettings::SecretKey() {
    if (!Current().loaded) throw StorageError("crypt settings: none in force (load them at start-up)");
    return Current().secretKey;
}

const std::string& CryptSettings::KeyBase() {
    if (!Current().loaded) throw StorageError("crypt settings: none in force (load them at start-up)");
    return Current().keyBase;
}

}  // namespace Talvo::Engine
