#include "tools/save-editor/EditorCommands.h"

#include <exception>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <variant>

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

// FileManager takes the part before the last "/" as the folder, so a bare name needs one.
std::string FullPath(const std::string& path) { return fs::absolute(path).lexically_normal().string(); }

// Reads the store file; false, with the reason on err, when it is missing or cannot be read.
bool ReadStore(const std::string& path, StoreData& data, std::ostream& err) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (!fs::exists(status)) {
        err << "save-editor: no store file at " << path << " (reset creates an empty one)\n";
        return false;
    }
    if (!fs::is_regular_file(status)) {
        err << "save-editor: " << path << " is not a regular file\n";
        return false;
    }
    try {
        if (!data.Load(path, true)) {
            err << "save-editor: " << path << " cannot be opened for reading\n";
            return false;
        }
    } catch (const StorageError& e) {
        err << "save-editor: " << path << " is not a readable store file: " << e.what() << "\n"
            << "  It is damaged, was written with other settings, or is no store file. Nothing was changed;\n"
            << "  'reset' replaces it with an empty store.\n";
        return false;
    }
    return true;
}

// Writes the entries; false, with the reason on err, when the file cannot be written.
bool WriteStore(const std::string& path, const StoreData& data, std::ostream& err) {
    try {
        if (data.Save(path, true)) return true;
        err << "save-editor: " << path << " cannot be opened for writing\n";
    } catch (const StorageError& e) {
        err << "save-editor: " << e.what() << "\n";
    }
    return false;
}

int Show(const std::string& path, std::ostream& out, std::ostream& err) {
    StoreData data;
    if (!ReadStore(path, data, err)) return ExitStoreProblem;
    out << path << ": " << data.GetCount() << (data.GetCount() == 1 ? " entry" : " entries") << "\n";
    for (std::size_t i = 0; i < data.Keys().size(); ++i)
        out << Quoted(data.Keys()[i]) << " = " << Quoted(TextOf(data.Values()[i])) << "\n";
    return ExitDone;
}

int Set(const std::string& path, const std::string& key, const std::string& value, std::ostream& out,
        std::ostream& err) {
    StoreData data;
    if (!ReadStore(path, data, err)) return ExitStoreProblem;
    const bool isNew = !data.Contains(key);
    data.Set(key, value);
    if (!WriteStore(path, data, err)) return ExitStoreProblem;
    out << (isNew ? "added " : "set ") << Quoted(key) << " = " << Quoted(value) << "\n";
    return ExitDone;
}

int Delete(const std::string& path, const std::string& key, std::ostream& out, std::ostream& err) {
    StoreData data;
    if (!ReadStore(path, data, err)) return ExitStoreProblem;
    if (!data.Contains(key)) {
        err << "save-editor: no entry " << Quoted(key) << " in " << path << "; nothing was changed\n";
        return ExitStoreProblem;
    }
    data.DeleteKey(key);
    if (!WriteStore(path, data, err)) return ExitStoreProblem;
    out << "deleted " << Quoted(key) << "\n";
    return ExitDone;
}

int Reset(const std::string& path, std::ostream& out, std::ostream& err) {
    std::error_code error;
    if (fs::is_directory(path, error)) {
        err << "save-editor: " << path << " is a directory\n";
        return ExitStoreProblem;
    }
    if (!WriteStore(path, StoreData(), err)) return ExitStoreProblem;
    out << path << ": reset to an empty store\n";
    return ExitDone;
}

}  // namespace

bool LoadSettings(const Options& options, std::ostream& err) {
    std::string error;
    const bool loaded = !options.settingsFile.empty()
                            ? CryptSettings::LoadFromFile(options.settingsFile, &error)
                            : CryptSettings::LoadFromAssetFolder(
                                  options.assetDir.empty() ? Platform::AssetRoot::Path() : options.assetDir, &error);
    if (!loaded) err << "save-editor: " << error << "\n";
    return loaded;
}

int RunCommand(const Options& options, std::ostream& out, std::ostream& err) {
    try {
        const std::string path = FullPath(options.storeFile);
        switch (options.command) {
            case Command::Show:
                return Show(path, out, err);
            case Command::Set:
                return Set(path, options.key, options.value, out, err);
            case Command::Delete:
                return Delete(path, options.key, out, err);
            case Command::Reset:
                return Reset(path, out, err);
        }
    } catch (const std::exception& e) {
        err << "save-editor: " << e.what() << "\n";
    }
    return ExitStoreProblem;
}

}  // namespace SaveEditor
