#include "storage/CryptSettings.h"

#include <openssl/crypto.h>

#include <nlohmann/json.hpp>

#include "platform/device/FileRead.h"
#include "platform/resources/AssetFile.h"
#include "platform/resources/ReadContext.h"
#include "storage/StorageError.h"

namespace Talvo::Engine {
namespace {

struct Settings {
    std::string secretKey;
    std::string keyBase;
    // Kept apart from the texts because Override accepts empty ones, so emptiness cannot mean "not
    // loaded".
    bool loaded = false;
};

// Built on the first call, so it does not depend on the initialisation order of other statics.
Settings& Current() {
    static Settings settings;
    return settings;
}

// The wipe must come before clear(), which only resets the length and may leave the characters in
// the buffer.
void Forget(std::string& text) {
    if (!text.empty()) OPENSSL_cleanse(text.data(), text.size());
    text.clear();
}

bool IsWellFormedKeyText(const std::string& text) {
    if (text.size() != 12) return false;
    // Explicit ranges keep the test independent of the locale, unlike std::isalnum.
    for (const char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// Checks one field; the message names the field but never repeats its value.
bool ReadKeyText(const nlohmann::json& root, const char* field, Platform::ReadContext& ctx, std::string& out) {
    const auto found = root.find(field);
    if (found == root.end()) return ctx.Fail(std::string("\"") + field + "\" is missing");
    const Platform::JsonPath::Step step(ctx.Path(), field);
    if (!found->is_string() || !IsWellFormedKeyText(found->get_ref<const std::string&>()))
        return ctx.Fail("must be a text of 12 ASCII letters or digits");
    out = found->get<std::string>();
    return true;
}

// Wipes every text in the parsed document, keys' values and all.
void ForgetDocument(nlohmann::json& root) {
    if (root.is_string()) Forget(root.get_ref<std::string&>());
    if (root.is_structured())
        for (nlohmann::json& child : root) ForgetDocument(child);
}

}  // namespace

bool CryptSettings::LoadFromAssetFolder(const std::string& assetFolder, std::string& error) {
    std::string path = assetFolder;
    if (!path.empty() && path.back() != '/') path += '/';
    return LoadFromFile(path + AssetFile, error);
}

bool CryptSettings::LoadFromFile(const std::string& path, std::string& error) {
    Platform::JsonReadOptions options;
    options.maxBytes = Platform::FileReadLimits::Settings;
    options.secret = true;
    nlohmann::json root;
    std::string why;
    if (!Platform::AssetFile::ReadJson(path, options, root, why)) {
        error = "crypt settings " + path + ": " + why;
        return false;
    }

    Platform::ReadContext ctx;
    Settings read;
    const bool ok =
        root.is_object()
            ? ReadKeyText(root, "secretKey", ctx, read.secretKey) && ReadKeyText(root, "keyBase", ctx, read.keyBase)
            : ctx.Fail("the top level must be an object, not " + Platform::ReadContext::Describe(root));
    ForgetDocument(root);
    if (ok) Override(read.secretKey, read.keyBase);
    Forget(read.secretKey);
    Forget(read.keyBase);
    if (!ok) error = "crypt settings " + path + ": " + ctx.Error();
    return ok;
}

// The old texts are wiped before the new ones are copied, so the arguments must not refer to the
// stored texts themselves.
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

// The reference points into the shared record, so a later Override or Reset changes what the
// caller sees through it.
const std::string& CryptSettings::SecretKey() {
    if (!Current().loaded) throw StorageError("crypt settings: none in force (load them at start-up)");
    return Current().secretKey;
}

const std::string& CryptSettings::KeyBase() {
    if (!Current().loaded) throw StorageError("crypt settings: none in force (load them at start-up)");
    return Current().keyBase;
}

}  // namespace Talvo::Engine
