/*
 * Turns the save editor's arguments into an Options value, or into one error text when they do not
 * fit. One parser declaration serves the parsing, the help text and the version line, so the three
 * stay in step. Flags land straight in Options, while positionals land in a small array that is
 * then matched against a table of commands. The parser is built with the current program name, so
 * that name has to be set before any text is asked for.
 */
#include "tools/save-editor/EditorOptions.h"

#include <cstddef>

#include "platform/device/ArgumentParser.h"

namespace SaveEditor {
namespace {

// arguments is the exact count that must follow the command word, neither a minimum nor a maximum.
struct CommandShape {
    const char* name;
    Command command;
    std::size_t arguments;
};

// A new command needs a row here and, separately, its line in the notes of the help text.
constexpr CommandShape Commands[] = {
    {"show", Command::Show, 0},
    {"set", Command::Set, 2},
    {"delete", Command::Delete, 1},
    {"reset", Command::Reset, 0},
};

// A function-local static, so the string exists at its first use; reading and setting the name
// both go through it.
std::string& CurrentProgramName() {
    static std::string name = "save-editor";
    return name;
}

// Declares the editor's flags and positionals on a parser that fills options.
Platform::ArgumentParser EditorParser(Options& options, std::string positional[4]) {
    // The parser writes to options and positional when it parses, after this function has
    // returned, so both must outlive it. positional needs room for the four entries bound below.
    Platform::ArgumentParser parser(
        ProgramName(), "Reads and edits a player's store file (BaseSystemSaveStore.dat in the data folder).");
    parser.Synopsis("[--assets DIR | --settings FILE] [--force] STORE_FILE COMMAND [ARGUMENTS]")
        .Path("--assets", "DIR", "decrypt with DIR/config/crypt.json", options.assetDir)
        .Path("--settings", "FILE", "decrypt with this crypt.json", options.settingsFile)
        .Switch("--force", "let set and delete rewrite a file with bytes after its last entry, dropping them",
                options.force)
        .Positional("STORE_FILE", "the store file to read or edit", positional[0])
        .Positional("COMMAND", "what to do with it (below; show when none is given)", positional[1])
        .Positional("KEY", "the entry set or delete works on", positional[2])
        .Positional("VALUE", "the text set gives it", positional[3])
        .Note("commands:")
        .Note("  show               list the entries, decrypted, in file order (the default)")
        .Note("  set KEY VALUE      set an entry's text; a new key goes last")
        .Note("  delete KEY         remove an entry")
        .Note("  reset              replace the file with an empty store, even a damaged one")
        .Note("")
        .Note("Without --assets or --settings the game's own asset folder is used ($QUIVER_ASSETS if set).")
        .Note("After --, nothing is a flag (a value starting with \"--\").")
        .Note("A file that cannot be read is never written, except by reset. While the game runs with")
        .Note("the store, set, delete and reset refuse (\"the game is running with this store; close it")
        .Note("first\"). The user id (\"uuid\") is also mirrored in the data folder's preferences.json,")
        .Note("which this tool leaves alone.")
        .Note("Exit status: 0 done, 1 the store file is missing, damaged, not writable or in use by")
        .Note("the game, or the key is not there; 2 a bad command line or unreadable settings.");
    return parser;
}

}  // namespace

const std::string& ProgramName() { return CurrentProgramName(); }

void SetProgramName(const char* argv0) {
    CurrentProgramName() = Platform::ArgumentParser::NameRunBy(argv0, "save-editor");
}

std::string UsageText() {
    // Nothing is parsed here; these are only targets for the declaration to bind to.
    Options options;
    std::string positional[4];
    return EditorParser(options, positional).HelpText();
}

std::string VersionText() {
    Options options;
    std::string positional[4];
    return EditorParser(options, positional).VersionText();
}

std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    Options options;
    std::string positional[4];
    Platform::ArgumentParser parser = EditorParser(options, positional);
    if (!parser.ParseOptions(args, error, options.help, options.version)) return std::nullopt;
    // Returned ahead of the checks below, so --help works without a store file.
    if (options.help || options.version) return options;
    if (!options.assetDir.empty() && !options.settingsFile.empty()) {
        error = "give --assets or --settings, not both";
        return std::nullopt;
    }
    // An empty STORE_FILE argument is refused like a missing one.
    if (positional[0].empty()) {
        error = "no store file given";
        return std::nullopt;
    }
    options.storeFile = positional[0];
    // Leaves the default command, show, and keeps the unsigned subtraction below from wrapping.
    if (parser.PositionalCount() < 2) return options;

    // The check goes by count, not by empty text, so set can be given an empty VALUE. "FILE set
    // KEY" has 3 positionals: given is 1, the row wants 2, and the error reads "'set' takes 2
    // arguments".
    const std::size_t given = parser.PositionalCount() - 2;
    for (const CommandShape& shape : Commands) {
        if (positional[1] != shape.name) continue;
        if (given != shape.arguments) {
            error = std::string("'") + shape.name + "' takes " + std::to_string(shape.arguments) + " argument" +
                    (shape.arguments == 1 ? "" : "s");
            return std::nullopt;
        }
        options.command = shape.command;
        if (shape.arguments >= 1) options.key = positional[2];
        if (shape.arguments >= 2) options.value = positional[3];
        return options;
    }
    // No row matched; an empty COMMAND ends here too.
    error = "unknown command '" + positional[1] + "'";
    return std::nullopt;
}

}  // namespace SaveEditor
