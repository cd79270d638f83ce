#include "storage/SaveStore.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string_view>
#include <utility>

#include "framework/scene_management/SceneManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/Preferences.h"
#include "storage/Crypt.h"
#include "storage/FileManager.h"
#include "storage/SaveStoreValueText.h"
#include "storage/StorageError.h"

using Talvo::Engine::Crypt;
using Talvo::Engine::FileManager;
using Talvo::Engine::StorageError;
namespace ValueText = Talvo::Engine::SaveStoreValueText;

bool SaveStore::IsEncrypt = true;
std::string SaveStore::filePath;
SaveStore::SaveStoreData SaveStore::data;
std::optional<Platform::FileLock> SaveStore::lock;
bool SaveStore::isLockClaimed = false;
bool SaveStore::isInit = false;
bool SaveStore::isDataChange = false;

namespace {

using Value = SaveStore::Value;

bool GameIsRunning() {
    return Platform::World::CurrentOrNull() != nullptr &&
           Orvik::SceneManagement::SceneManager::BaseInstance() != nullptr;
}

std::string TextOf(const Value& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) return ValueText::OfInt(*number);
    if (const auto* number = std::get_if<float>(&value)) return ValueText::OfFloat(*number);
    return std::get<std::string>(value);
}

// " (what the layers below said)" or nothing.
std::string Because(const std::string& folded) { return folded.empty() ? "" : " (" + folded + ")"; }

[[noreturn]] void NotANumber(const char* kind, const std::string& key, const std::string& why) {
    throw StorageError(std::string("SaveStore: the entry \"") + key + "\" cannot be read as " + kind + ": " + why);
}

std::int32_t IntOf(const std::string& key, const Value& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) return *number;
    if (const auto* number = std::get_if<float>(&value)) {
        if (const auto rounded = ValueText::RoundToInt(*number)) return *rounded;
        NotANumber("an integer", key, "the float " + ValueText::OfFloat(*number) + " is outside the integer range");
    }
    if (const auto parsed = ValueText::ParseInt(std::get<std::string>(value))) return *parsed;
    NotANumber("an integer", key, "its text is not a decimal integer in the 32-bit range");
}

float FloatOf(const std::string& key, const Value& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) return static_cast<float>(*number);
    if (const auto* number = std::get_if<float>(&value)) return *number;
    if (const auto parsed = ValueText::ParseFloat(std::get<std::string>(value))) return *parsed;
    NotANumber("a number", key, "its text is not a decimal number in the float range");
}

}  // namespace

// --- the entries ---------------------------------------------------------------------------

bool SaveStore::SaveStoreData::Contains(const std::string& entryKey) const { return Get(entryKey) != nullptr; }

const SaveStore::Value* SaveStore::SaveStoreData::Get(const std::string& entryKey) const {
    for (std::size_t i = 0; i < key.size(); ++i)
        if (key[i] == entryKey) return &value[i];
    return nullptr;
}

void SaveStore::SaveStoreData::Set(const std::string& entryKey, Value entryValue) {
    isDataChange = true;
    const auto found = std::find(key.begin(), key.end(), entryKey);
    if (found != key.end()) {
        value[static_cast<std::size_t>(found - key.begin())] = std::move(entryValue);
        return;
    }
    key.push_back(entryKey);
    value.push_back(std::move(entryValue));
}

void SaveStore::SaveStoreData::DeleteKey(const std::string& entryKey) {
    isDataChange = true;
    const auto found = std::find(key.begin(), key.end(), entryKey);
    if (found == key.end()) return;
    const auto index = found - key.begin();
    key.erase(found);
    value.erase(value.begin() + index);
}

void SaveStore::SaveStoreData::DeleteAll() {
    isDataChange = true;
    key.clear();
    value.clear();
}

bool SaveStore::SaveStoreData::Save(const std::string& path, bool isEncrypt, std::string& why) const {
    FileManager file;
    if (!file.Open(path, FileManager::Mode::Write, isEncrypt)) {
        why = file.OpenError();
        return false;
    }
    file.WriteInt(GetCount());
    for (std::size_t i = 0; i < key.size(); ++i) {
        file.WriteString(key[i]);
        file.WriteString(TextOf(value[i]));
    }
    // An explicit Close, so a failed replacement of the file reaches the caller; a write that
    // threw above leaves through the destructor, which keeps the old file.
    file.Close();
    return true;
}

bool SaveStore::SaveStoreData::Load(const std::string& path, bool isEncrypt, std::string& why) {
    // One value that does not decrypt ends the load, so at most one warning was kept; it is said
    // whether the load then went through or threw.
    struct WarnOnExit {
        std::string text;
        ~WarnOnExit() {
            if (!text.empty()) Platform::Log::Warning(text);
        }
    } cryptFailures;
    return Load(path, isEncrypt, why, cryptFailures.text);
}

bool SaveStore::SaveStoreData::Load(const std::string& path, bool isEncrypt, std::string& why,
                                    std::string& cryptFailures) {
    FileManager file;
    if (!file.Open(path, FileManager::Mode::Read, isEncrypt)) {
        why = file.OpenError();
        return false;
    }
    file.KeepCryptFailures();
    // Handed out whether the entries read through or threw part way.
    struct HandOutOnExit {
        const FileManager& file;
        std::string& out;
        ~HandOutOnExit() { out = file.CryptFailures(); }
    } handOut{file, cryptFailures};
    ReadEntries(file, path);
    return true;
}

void SaveStore::SaveStoreData::ReadEntries(FileManager& file, const std::string& path) {
    key.clear();
    value.clear();
    trailingBytes = 0;
    duplicates.clear();
    const std::int32_t count = file.ReadInt();
    // A store never writes a negative count, so one is damage (or a file of other keys whose
    // padding happened to check out): reading on as zero entries would report an empty store as
    // loaded, and the next save would replace the player's file without a word.
    if (count < 0) throw StorageError(path + ": the entry count reads " + std::to_string(count) + ", below zero");
    for (std::int32_t i = 0; i < count; ++i) {
        std::string entryKey = file.ReadString();
        std::string entryText = file.ReadString();
        // Only now, with both records read, does the entry count as loaded.
        // Lookups search from the first entry, so the first of a key is the one that counts; a
        // later one is noted, not kept, so a delete cannot bring it back.
        if (std::find(key.begin(), key.end(), entryKey) != key.end()) {
            duplicates.push_back({std::move(entryKey), std::move(entryText)});
            continue;
        }
        key.push_back(std::move(entryKey));
        value.emplace_back(std::move(entryText));
    }
    trailingBytes = file.Size() - file.Position();
}

// --- the store -----------------------------------------------------------------------------

void SaveStore::EnsureInitialized() {
    if (!isInit) Initialize();
}

void SaveStore::Initialize() {
    IsEncrypt = true;
    if (GameIsRunning()) {
        auto& parent = Orvik::SceneManagement::SceneManager::BaseInstance()->GetSceneObject();
        Platform::SceneObject::Create("SaveStore", &parent)->AddComponent<SaveStore>();
    }
    data = SaveStoreData();
    filePath = FileManager::GetPersistentDataPath() + "/" + FileName;
    if (GameIsRunning()) LockForTheRun();
    if (FileManager::Exists(filePath)) {
        // What the values below said (one that does not decrypt) goes into the store's one
        // warning about the file: one cause, one line.
        std::string below;
        bool loaded = false;
        try {
            std::string why;
            loaded = data.Load(filePath, IsEncrypt, why, below);
            if (!loaded) {
                Platform::Log::Error("SaveStore Load Error.");
                Platform::Log::Warning("SaveStore: " + filePath + " cannot be opened (" + why + ")" + Because(below) +
                                       "; starting empty");
            }
        } catch (const StorageError& e) {
            Platform::Log::Error("SaveStore Load Error.");
            Platform::Log::Warning(std::string("SaveStore: ") + e.what() + Because(below) + "; kept the " +
                                   std::to_string(data.GetCount()) + " entries read before it");
        }
        WarnAboutDuplicates();
        // A load that went through with a value below failing still says so, once.
        if (loaded && !below.empty()) Platform::Log::Warning(below);
    }
    // Loading appends without marking; what came from the file is by definition saved.
    isDataChange = false;
    isInit = true;
}

void SaveStore::RemoveStaleTemporaries() {
    // With the lock held no other program is saving, so every temporary file of the store is
    // one a killed save left behind.
    const int removed = Platform::AtomicFile::RemoveStaleTemporaries(filePath);
    if (removed > 0)
        Platform::Log::Warning("SaveStore: removed " + std::to_string(removed) + " temporary " +
                               (removed == 1 ? "file" : "files") + " of cut-off saves (" + FileName +
                               ".tmp-*) beside " + filePath);
}

void SaveStore::WarnAboutDuplicates() {
    std::vector<std::string> named;
    for (const SaveStoreData::Duplicate& duplicate : data.Duplicates()) {
        if (std::find(named.begin(), named.end(), duplicate.key) != named.end()) continue;
        named.push_back(duplicate.key);
        Platform::Log::Warning("SaveStore: " + filePath + " holds the key \"" + duplicate.key +
                               "\" more than once; the first value is used and the next save drops the others");
    }
}

bool SaveStore::ClaimForTheRun(std::string& error) {
    if (isLockClaimed) return true;
    if (filePath.empty()) filePath = FileManager::GetPersistentDataPath() + "/" + FileName;
    std::error_code ignored;
    std::filesystem::create_directories(FileManager::GetPersistentDataPath(), ignored);
    std::string why;
    Platform::FileLock::Failure failure = Platform::FileLock::Failure::None;
    // A save editor holds the lock for milliseconds; anything longer is a second game.
    lock = Platform::FileLock::Acquire(filePath, std::chrono::seconds(2), why, &failure);
    if (lock) {
        isLockClaimed = true;
        RemoveStaleTemporaries();
        return true;
    }
    if (failure == Platform::FileLock::Failure::Held) {
        error = "another game is running with the save store " + filePath +
                "; close it first (two games on one store would save over each other's progress)";
        return false;
    }
    isLockClaimed = true;  // said once; trying again at the first use would only say it again
    Platform::Log::Warning("SaveStore: " + why + "; the save editor cannot tell that the game is running");
    return true;
}

void SaveStore::LockForTheRun() {
    // Without a claim at start-up (a game set up by a test, say) the store takes the lock at
    // its first use and, finding another game there, can only say so.
    std::string error;
    if (!ClaimForTheRun(error))
        Platform::Log::Warning("SaveStore: another program is using " + filePath +
                               " (a second game?); its saves and this game's may overwrite each other");
}

void SaveStore::SetInt(const std::string& key, std::int32_t value) {
    EnsureInitialized();
    data.Set(key, value);
}

void SaveStore::SetFloat(const std::string& key, float value) {
    EnsureInitialized();
    data.Set(key, value);
}

void SaveStore::SetString(const std::string& key, const std::string& value) {
    EnsureInitialized();
    if (key == UUID && !value.empty()) Platform::Preferences::SetString(UUID, Crypt().Encrypt(value));
    data.Set(key, value);
}

std::int32_t SaveStore::GetInt(const std::string& key, std::int32_t defaultValue) {
    EnsureInitialized();
    if (!HasKey(key)) return defaultValue;
    const Value* value = data.Get(key);
    // "uuid" may be held by the preferences alone; the entries then have nothing to convert.
    return value ? IntOf(key, *value) : defaultValue;
}

float SaveStore::GetFloat(const std::string& key, float defaultValue) {
    EnsureInitialized();
    if (!HasKey(key)) return defaultValue;
    const Value* value = data.Get(key);
    return value ? FloatOf(key, *value) : defaultValue;
}

std::optional<std::string> SaveStore::GetString(const std::string& key,
                                                const std::optional<std::string>& defaultValue) {
    EnsureInitialized();
    if (key == UUID) {
        const std::string mirrored = Platform::Preferences::GetString(UUID, "");
        if (!mirrored.empty()) {
            try {
                return Crypt().DecryptString(mirrored);
            } catch (const StorageError&) {
                // A damaged preference must not hide the store's own copy; the mirror below
                // then repairs it.
                Platform::Log::Error(
                    "SaveStore: the preferences' \"uuid\" cannot be decrypted; using the store's entry");
            }
        }
    }
    const Value* value = HasKey(key) ? data.Get(key) : nullptr;
    std::optional<std::string> result = value ? std::optional<std::string>(TextOf(*value)) : defaultValue;
    if (key == UUID && result && !result->empty()) SetString(UUID, *result);
    return result;
}

bool SaveStore::HasKey(const std::string& key) {
    EnsureInitialized();
    return (key == UUID && Platform::Preferences::HasKey(UUID)) || data.Contains(key);
}

void SaveStore::DeleteKey(const std::string& key) {
    EnsureInitialized();
    if (key == UUID && Platform::Preferences::HasKey(UUID)) Platform::Preferences::DeleteKey(UUID);
    data.DeleteKey(key);
}

void SaveStore::DeleteAll() {
    EnsureInitialized();
    if (Platform::Preferences::HasKey(UUID)) Platform::Preferences::DeleteKey(UUID);
    data.DeleteAll();
}

void SaveStore::Save() {
    EnsureInitialized();
    if (!isDataChange) return;
    std::string why;
    if (!data.Save(filePath, IsEncrypt, why)) {
        // Unlike a failed write this raises nothing, but it must not pass for a save either.
        Platform::Log::Errorf("SaveStore: cannot open {} for writing: {}; the changes stay unsaved until the next save",
                              filePath, why);
        return;
    }
    isDataChange = false;
}

void SaveStore::ResetForTests() {
    lock.reset();
    isLockClaimed = false;
    IsEncrypt = true;
    filePath.clear();
    data = SaveStoreData();
    isInit = false;
    isDataChange = false;
}

void SaveStore::OnAppPause(bool isPause) {
    if (!isPause) return;
    try {
        Save();
    } catch (const StorageError& e) {
        Platform::Log::Errorf("SaveStore: the save on pause failed; the changes stay marked for the next save: {}",
                              e.what());
    }
}
