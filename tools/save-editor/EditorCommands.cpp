#include "tools/save-editor/EditorCommands.h"

#include <chrono>
#include <exception>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <variant>

#include "platform/device/FileLock.h"
#include "platform/resources/AssetRoot.h"
#include "storage/CryptSettings.h"
#include "storage/SaveStore.h"
#include "storage/StorageError.h"

namespace SaveEditor {
namespace {

namespace fs = std::filesystem;
using Talvo::Engine::CryptSettings;
using Talvo::Engine::StorageError;
using StoreData = SaveStore::SaveStoreData;

// A text quoted and escaped, so keys and values with spaces, quotes or control characters show
// unambiguously; bytes that are not UTF-8 show as U+FFFD.
std::string Quoted(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string TextOf(const SaveStore::Value& value) {
    // Everything read from a file is a text.
    const auto* text = std::get_if<std::string>(&value);
    return text ? *text : std::string();
}

// How long to wait for the store's lock: another editor holds it for milliseconds, the game for
// as long as it runs.
constexpr std::chrono::seconds LockWait{2};

// The path the system opens: the folder resolved as the kernel resolves it (links first, then
// "..", so "link/../x" is the x beside the link's target, not beside the link), the file name
// kept as given, so a link there is replaced like the game replaces it. FileManager also needs
// the folder part a bare name lacks.
std::string FullPath(const std::string& path) {
    const fs::path absolute = fs::absolute(path);
    std::error_code error;
    const fs::path folder = fs::weakly_canonical(absolute.parent_path(), error);
    return ((error ? absolute.parent_path() : folder) / absolute.filename()).string();
}

// Takes the store's lock for a read-modify-write; none, with the reason on err, when the game
// holds it or it cannot be taken.
std::optional<Platform::FileLock> LockStore(const std::string& path, std::ostream& err) {
    std::string why;
    Platform::FileLock::Failure failure{};
    auto lock = Platform::FileLock::Acquire(path, LockWait, why, &failure);
    if (lock) return lock;
    if (failure == Platform::FileLock::Failure::Held)
        err << ProgramName() << ": the game is running with this store; close it first\n";
    else
        err << ProgramName() << ": " << why << "; nothing was changed\n";
    return std::nullopt;
}

// Reads the store file; false, with the reason on err, when it is missing or cannot be read.
bool ReadStore(const std::string& path, StoreData& data, std::ostream& err) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (!fs::exists(status)) {
        err << ProgramName() << ": no store file at " << path << " (reset creates an empty one)\n";
        return false;
    }
    if (!fs::is_regular_file(status)) {
        err << ProgramName() << ": " << path << " is not a regular file\n";
        return false;
    }
    try {
        std::string why;
        if (!data.Load(path, true, why)) {
            err << ProgramName() << ": " << path << " cannot be opened for reading: " << why << "\n";
            return false;
        }
    } catch (const StorageError& e) {
        err << ProgramName() << ": " << path << " is not a readable store file: " << e.what() << "\n"
            << "  It is damaged, was written with other settings, or is no store file. Nothing was changed;\n"
            << "  'reset' replaces it with an empty store.\n";
        return false;
    }
    return true;
}

// Writes the entries; false, with the reason on err, when the file cannot be written.
bool WriteStore(const std::string& path, const StoreData& data, std::ostream& err) {
    try {
        std::string why;
        if (data.Save(path, true, why)) return true;
        err << ProgramName() << ": " << path << " cannot be opened for writing: " << why << "; nothing was changed\n";
    } catch (const StorageError& e) {
        err << ProgramName() << ": " << e.what() << "\n";
    }
    return false;
}

// Bytes after the last entry: the store never writes them, so the file is damaged or was
// written by something else, and rewriting it would drop them.
std::string TrailingBytesLine(const std::string& path, const StoreData& data) {
    const auto count = data.TrailingBytes();
    return ProgramName() + ": " + path + " has " + std::to_string(count) + (count == 1 ? " byte" : " bytes") +
           " after its last entry (damaged, or not written by the game)";
}

// For a command that rewrites the file: false, with the reason on err, when the file holds bytes
// a rewrite would drop and --force was not given.
bool MayRewrite(const std::string& path, const StoreData& data, bool force, std::ostream& err) {
    if (data.TrailingBytes() == 0 || force) return true;
    err << TrailingBytesLine(path, data) << "; nothing was changed. '--force' rewrites it without them.\n";
    return false;
}

int Show(const std::string& path, std::ostream& out, std::ostream& err) {
    StoreData data;
    if (!ReadStore(path, data, err)) return ExitStoreProblem;
    out << path << ": " << data.GetCount() << (data.GetCount() == 1 ? " entry" : " entries") << "\n";
    for (std::size_t i = 0; i < data.Keys().size(); ++i)
        out << Quoted(data.Keys()[i]) << " = " << Quoted(TextOf(data.Values()[i])) << "\n";
    // A key stored again later: the game reads the first, so the later ones are shown apart.
    for (const auto& duplicate : data.Duplicates())
        out << Quoted(duplicate.key) << " = " << Quoted(duplicate.text) << "  (again; the game uses the first)\n";
    int status = ExitDone;
    if (!data.Duplicates().empty()) {
        const std::size_t count = data.Duplicates().size();
        err << "save-editor: " << path << " has " << count << (count == 1 ? " entry" : " entries")
            << " whose key an earlier entry already has; the game uses the first of each, and any save drops "
               "the others\n";
        status = ExitStoreProblem;
    }
    if (data.TrailingBytes() != 0) {
        err << TrailingBytesLine(path, data) << "\n";
        status = ExitStoreProblem;
    }
    return status;
}

int Set(const std::string& path, const std::string& key, const std::string& value, bool force, std::ostream& out,
        std::ostream& err) {
    StoreData data;
    if (!ReadStore(path, data, err)) return ExitStoreProblem;
    const auto lock = LockStore(path, err);
    // Read again under the lock: what was read before it may have changed since.
    if (!lock || !ReadStore(path, data, err)) return ExitStoreProblem;
    if (!MayRewrite(path, data, force, err)) return ExitStoreProblem;
    const bool isNew = !data.Contains(key);
    data.Set(key, value);
    if (!WriteStore(path, data, err)) return ExitStoreProblem;
    out << (isNew ? "added " : "set ") << Quoted(key) << " = " << Quoted(value) << "\n";
    return ExitDone;
}

int Delete(const std::string& path, const std::string& key, bool force, std::ostream& out, std::ostream& err) {
    StoreData data;
    if (!ReadStore(path, data, err)) return ExitStoreProblem;
    const auto lock = LockStore(path, err);
    if (!lock || !ReadStore(path, data, err)) return ExitStoreProblem;
    if (!data.Contains(key)) {
        err << ProgramName() << ": no entry " << Quoted(key) << " in " << path << "; nothing was changed\n";
        return ExitStoreProblem;
    }
    if (!MayRewrite(path, data, force, err)) return ExitStoreProblem;
    data.DeleteKey(key);
    if (!WriteStore(path, data, err)) return ExitStoreProblem;
    out << "deleted " << Quoted(key) << "\n";
    return ExitDone;
}

int Reset(const std::string& path, std::ostream& out, std::ostream& err) {
    std::error_code error;
    if (fs::is_directory(path, error)) {
        err << ProgramName() << ": " << path << " is a directory\n";
        return ExitStoreProblem;
    }
    // The lock file goes beside the store; a reset also makes the store's missing folder.
    fs::create_directories(fs::path(path).parent_path(), error);
    const auto lock = LockStore(path, err);
    if (!lock || !WriteStore(path, StoreData(), err)) return ExitStoreProblem;
    out << path << ": reset to an empty store\n";
    return ExitDone;
}

}  // namespace

bool LoadSettings(const Options& options, std::ostream& err) {
    std::string error;
    const bool loaded = !options.settingsFile.empty()
                            ? CryptSettings::LoadFromFile(options.settingsFile, error)
                            : CryptSettings::LoadFromAssetFolder(
                                  options.assetDir.empty() ? Platform::AssetRoot::Path() : options.assetDir, error);
    if (!loaded) err << ProgramName() << ": " << error << "\n";
    return loaded;
}

int RunCommand(const Options& options, std::ostream& out, std::ostream& err) {
    try {
        const std::string path = FullPath(options.storeFile);
        switch (options.command) {
            case Command::Show:
                return Show(path, out, err);
            case Command::Set:
                return Set(path, options.key, options.value, options.force, out, err);
            case Command::Delete:
                return Delete(path, options.key, options.force, out, err);
            case Command::Reset:
                return Reset(path, out, err);
        }
    } catch (const std::exception& e) {
        err << ProgramName() << ": " << e.what() << "\n";
    }
    return ExitStoreProblem;
}

}  // namespace SaveEditor
