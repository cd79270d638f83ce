#pragma once
// The save editor's command line: which settings to decrypt with, which store file, and what
// to do with it.

#include <optional>
#include <string>
#include <vector>

namespace SaveEditor {

// What the editor is asked to do with the store file.
enum class Command { Show, Set, Delete, Reset };

struct Options {
    std::string assetDir;      // --assets: the asset folder whose config/crypt.json to use
    std::string settingsFile;  // --settings: a crypt.json file
    std::string storeFile;     // the store file to work on
    Command command = Command::Show;
    std::string key;       // set, delete
    std::string value;     // set
    bool force = false;    // --force: set and delete rewrite a file with bytes after its last entry
    bool help = false;     // --help: print UsageText()
    bool version = false;  // --version: print VersionText()
};

// The name the editor was run by ("quiver-save-editor" installed), which its messages start with;
// "save-editor" until SetProgramName is called.
const std::string& ProgramName();
// Sets the name from main()'s argv[0] (platform/device/ArgumentParser.h, NameRunBy).
void SetProgramName(const char* argv0);

// Reads the arguments after the program name; none, with error filled in, when they are wrong.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
// The text printed by --help.
std::string UsageText();
// The line printed by --version: "NAME VERSION (commit ...)", NAME as ProgramName.
std::string VersionText();

}  // namespace SaveEditor
