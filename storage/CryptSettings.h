#pragma once
// The two texts every save key is derived from. They ship with the game's assets and are read
// once at start-up; every stored file depends on them, so changing either makes old saves
// unreadable. Their values are never logged or shown, not even in error messages.

#include <string>

namespace Talvo::Engine {

class CryptSettings {
public:
    // Where the settings live inside the asset folder.
    static constexpr const char* AssetFile = "config/crypt.json";

    // Reads the settings from <assetFolder>/config/crypt.json; see LoadFromFile.
    static bool LoadFromAssetFolder(const std::string& assetFolder, std::string& error);
    // Reads {"secretKey": ..., "keyBase": ...} from the file, each 12 ASCII letters or digits.
    // On failure the settings in force stay, false is returned and error names the file and where
    // in it the fault is (line and column, or the JSON path of the wrong value), without quoting
    // the file's content.
    static bool LoadFromFile(const std::string& path, std::string& error);
    // Replaces both texts without a file (tests, tools); unchecked.
    static void Override(const std::string& secretKey, const std::string& keyBase);
    // Forgets the settings, as before start-up (tests).
    static void Reset();

    // True once a load or an override has put settings in force.
    static bool IsLoaded();
    // The secret key; throws StorageError when no settings are in force.
    static const std::string& SecretKey();
    // The key base; throws StorageError when no settings are in force.
    static const std::string& KeyBase();
};

}  // namespace Talvo::Engine
