#pragma once
// A small per-application key-to-text store kept in the data folder ("preferences.json").

#include <map>
#include <optional>
#include <string>

namespace Platform {

class Preferences {
public:
    // True when the key holds a value.
    static bool HasKey(const std::string& key);
    // The stored text, or defaultValue when the key holds none.
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    // Stores the text under the key and writes the file.
    static void SetString(const std::string& key, const std::string& value);
    // Removes the key and writes the file; a missing key changes nothing.
    static void DeleteKey(const std::string& key);
    // Forgets what was read, so the next call reads the file again (a new data folder, a test).
    static void Reload();
};

}  // namespace Platform
