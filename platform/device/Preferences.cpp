/*
 * Keeps text preferences in one map shared by the whole process and backed by a JSON object on
 * disk. Lookups and changes reach the map through Loaded, which reads the file on first use and
 * again after a Reload. A change updates the map first, then rewrites the entire file from it
 * through AtomicFile.
 */
#include "platform/device/Preferences.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/DataFolder.h"
#include "platform/device/FileRead.h"

namespace Platform {
namespace {

struct Store {
    bool loaded = false;
    std::map<std::string, std::string> values;
};

Store& TheStore() {
    static Store store;
    return store;
}

std::string FilePath() { return DataFolder::Path() + "/preferences.json"; }

Store& Loaded() {
    Store& store = TheStore();
    if (store.loaded) return store;
    // Set before the read, so a missing or damaged file also counts as loaded: it is tried and
    // logged once, not at every lookup, until Reload.
    store.loaded = true;
    store.values.clear();
    std::string text;
    FileReadError why;
    if (!ReadWholeFile(FilePath(), FileReadLimits::Settings, text, why)) {
        // None yet is a fresh install; anything else is said, and the next write replaces it.
        if (why.fault != FileReadFault::Missing)
            Log::Errorf("preferences file '{}' cannot be read: {}; starting with no preferences", FilePath(), why.why);
        return store;
    }
    // The false turns exceptions off: malformed text gives a discarded value, tested below.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        // Keep the damaged file untouched until the next write replaces it; say where it is.
        Log::Errorf("preferences file '{}' is not a JSON object; starting with no preferences", FilePath());
        return store;
    }
    for (const auto& [key, value] : json.items()) {
        // Skipped entries never enter the map, so the next write drops them: after loading
        // {"a":"x","n":3}, setting b leaves only a and b in the file.
        if (value.is_string())
            store.values[key] = value.get<std::string>();
        else
            Log::Warningf("preferences file '{}': key '{}' is not text and is ignored", FilePath(), key);
    }
    return store;
}

// A failed write is only logged. The map keeps the change for this run, and the next write tries
// to save it again.
void Write(const Store& store) {
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : store.values) json[key] = value;
    std::string error;
    if (!AtomicFile::Write(FilePath(), json.dump(2) + "\n", error))
        Log::Errorf("preferences file '{}' not written: {}", FilePath(), error);
}

}  // namespace

bool Preferences::HasKey(const std::string& key) { return Loaded().values.count(key) != 0; }

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    const auto& values = Loaded().values;
    const auto it = values.find(key);
    return it == values.end() ? defaultValue : it->second;
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    Store& store = Loaded();
    store.values[key] = value;
    Write(store);
}

void Preferences::DeleteKey(const std::string& key) {
    Store& store = Loaded();
    if (store.values.erase(key) != 0) Write(store);
}

// Only lowers the flag; the old values stay until Loaded clears them on the next call.
void Preferences::Reload() { TheStore().loaded = false; }

}  // namespace Platform
