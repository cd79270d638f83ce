#pragma once
// The game's settings and progress: a small map from text keys to values, held in memory and
// written as a whole to one encrypted file in the persistent data folder. Every operation is
// static; the one component instance only saves the store when the application is paused.
//
// The store loads its file by itself on first use. It is written only when something changed
// since the last successful write: on Save, or when the application goes to the background.
//
// "The game is running" means a Platform::World exists and the scene manager has been
// initialised (SceneManager::BaseInstance() is set). Then the first use creates the object
// "SaveStore" under the scene manager's object, so it lives as long as "Root"; otherwise (tools,
// tests without a world) no object is made and nothing saves on pause.
//
// Errors: Save, GetInt and GetFloat throw Talvo::Engine::StorageError (a write that fails, a
// stored text that is not a number). A failed write leaves the previous file whole and the store
// marked changed, so the next Save writes again. A damaged file at start-up logs
// "SaveStore Load Error." and a warning saying which file, where and how many entries were kept,
// and the store goes on with the entries read before the damage.
//
// While the game runs with the store, it holds the store's advisory lock (see
// Platform::FileLock), so the save editor cannot change the file under it.
//
// Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Component.h"
#include "platform/device/FileLock.h"

namespace Talvo::Engine {
class FileManager;
}

class SaveStore : public Platform::Component {
public:
    // A stored value: what it was set with, or, once read back from the file, always a text.
    using Value = std::variant<std::int32_t, float, std::string>;

    // The entries in memory: keys unique, in insertion order, value[i] belonging to key[i].
    class SaveStoreData {
    public:
        // Number of entries.
        int GetCount() const { return static_cast<int>(key.size()); }
        // Whether an entry has exactly this key (ordinal, case-sensitive).
        bool Contains(const std::string& entryKey) const;
        // The value of the entry, or none when there is none.
        const Value* Get(const std::string& entryKey) const;
        // Replaces the entry's value in place, or appends a new entry; marks the store changed.
        void Set(const std::string& entryKey, Value entryValue);
        // Removes the entry if present; marks the store changed in every case.
        void DeleteKey(const std::string& entryKey);
        // Removes every entry; marks the store changed.
        void DeleteAll();

        // The keys in file order.
        const std::vector<std::string>& Keys() const { return key; }
        // The values, in the order of Keys().
        const std::vector<Value>& Values() const { return value; }

        // Writes every entry to path (the count, then key and value text of each, in order).
        // False, with nothing written and why saying why, when the file cannot be opened for
        // writing; throws StorageError when a record or the final replacement fails
        // (the old file then stays).
        bool Save(const std::string& path, bool isEncrypt, std::string& why) const;
        // Replaces the entries with those of the file at path. False, entries unchanged and why
        // saying why, when it cannot be opened (missing, not a regular file).
        // Throws StorageError for a damaged, truncated, foreign or undecryptable file; the entries
        // whose key and value were both read stay. A key that occurs again later in the file keeps
        // its first value, as a lookup from the first entry finds it; the later ones are listed
        // in Duplicates() and are not kept (a Save drops them).
        bool Load(const std::string& path, bool isEncrypt, std::string& why);
        // The same, with the warnings of the values below that do not decrypt kept in
        // cryptFailures (also when it throws) rather than logged, for the caller's own message.
        bool Load(const std::string& path, bool isEncrypt, std::string& why, std::string& cryptFailures);
        // An entry of the file last loaded whose key an earlier entry already had.
        struct Duplicate {
            std::string key;
            std::string text;  // its value as stored
        };
        // Those entries in file order; empty for a file as the store writes it.
        const std::vector<Duplicate>& Duplicates() const { return duplicates; }
        // How many bytes the file last loaded whole held after its last entry (0 for a file as
        // the store writes it); a Save would drop them.
        std::int64_t TrailingBytes() const { return trailingBytes; }

    private:
        // Replaces the entries with the records of the open file (path names it in errors).
        void ReadEntries(Talvo::Engine::FileManager& file, const std::string& path);

        std::vector<std::string> key;
        std::vector<Value> value;
        std::int64_t trailingBytes = 0;
        std::vector<Duplicate> duplicates;
    };

    // Whether the file is written and read with encryption; nothing in the game changes it.
    static bool IsEncrypt;

    // Sets the entry to the integer; marks the store changed.
    static void SetInt(const std::string& key, std::int32_t value);
    // Sets the entry to the float; marks the store changed.
    static void SetFloat(const std::string& key, float value);
    // Sets the entry to the text and marks the store changed; for "uuid" with a non-empty text,
    // first mirrors it, encrypted, into the engine's preferences. (A text can never be none here,
    // so the file never has to hold one.)
    static void SetString(const std::string& key, const std::string& value);
    // defaultValue when there is no such key; else the value as an integer: a float rounded to
    // the nearest, halves to even. Throws StorageError for a text that is no decimal integer or a
    // float out of the integer range.
    static std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0);
    // defaultValue when there is no such key; else the value as a float. Throws StorageError for
    // a text that is no decimal number.
    static float GetFloat(const std::string& key, float defaultValue = 0);
    // The value as text (a float with up to 7 significant digits), or defaultValue when there is
    // no such key. "uuid" comes from the engine's preferences when they hold it, and a non-empty
    // result is mirrored to both places.
    static std::optional<std::string> GetString(const std::string& key,
                                                const std::optional<std::string>& defaultValue = std::nullopt);
    // Whether the entries hold the key; for "uuid" also whether the engine's preferences do.
    static bool HasKey(const std::string& key);
    // Removes the entry if present (and "uuid" from the preferences); marks changed in any case.
    static void DeleteKey(const std::string& key);
    // Removes every entry and "uuid" from the preferences; marks the store changed.
    static void DeleteAll();
    // Writes the file when the store is marked changed, then clears the mark; nothing otherwise.
    // Throws StorageError when the write fails. A file that cannot be opened logs an error; in
    // both cases the mark stays, so the next Save writes again.
    static void Save();

    // Takes the store's lock for the rest of the run, before the game shows anything. False,
    // with error saying so, when another game holds it: two games on one store would each save
    // over the other's progress, so the second one does not start. A lock that cannot be taken
    // at all (a read-only folder) is one warning and true: the game plays on, unprotected. The
    // store's first use then keeps this lock instead of taking its own.
    static bool ClaimForTheRun(std::string& error);

    // TEST SEAM: forgets everything, as before the first use of a run (the file is untouched,
    // and an existing "SaveStore" object stays where it is). Statics outlive a test; tests and
    // benchmarks call this so each starts from the file on disk.
    static void ResetForTests();

protected:
    // Saves when the application goes to the background; a failed save is logged, never thrown
    // into the frame loop.
    void OnAppPause(bool isPause) override;

private:
    // Name of the store file in the persistent data folder.
    static constexpr const char* FileName = "BaseSystemSaveStore.dat";
    // The key mirrored into the engine's preferences.
    static constexpr const char* UUID = "uuid";

    static void EnsureInitialized();
    static void Initialize();
    static void LockForTheRun();
    // Removes the temporary files killed saves left beside the store, with a count on the log;
    // only while this run holds the store's lock.
    static void RemoveStaleTemporaries();
    // One warning per key the loaded file holds more than once, naming the file and the key.
    static void WarnAboutDuplicates();

    static std::string filePath;
    static SaveStoreData data;
    static std::optional<Platform::FileLock> lock;
    // The lock was tried this run (taken, or found unavailable and reported).
    static bool isLockClaimed;
    static bool isInit;
    static bool isDataChange;
};
