#include "tools/save-editor/EditorOptions.h"

#include <cstddef>

namespace SaveEditor {
namespace {

struct CommandShape {
    const char* name;
    Command command;
    std::size_t arguments;
};

constexpr CommandShape Commands[] = {
    {"show", Command::Show, 0},
    {"set", Command::Set, 2},
    {"delete", Command::Delete, 1},
    {"reset", Command::Reset, 0},
};

}  // namespace

const char* UsageText() {
    return "usage: save-editor [--assets DIR | --settings FILE] [--force] STORE_FILE COMMAND [ARGUMENTS]\n"
           "\n"
           "Reads and edits a player's store file (BaseSystemSaveStore.dat in the data folder).\n"
           "\n"
           "commands:\n"
           "  show               list the entries, decrypted, in file order (the default)\n"
           "  set KEY VALUE      set an entry's text; a new key goes last\n"
           "  delete KEY         remove an entry\n"
           "  reset              replace the file with an empty store, even a damaged one\n"
           "\n"
           "options:\n"
           "  --assets DIR       decrypt with DIR/config/crypt.json\n"
           "  --settings FILE    decrypt with this crypt.json\n"
           "                     (neither: the game's own asset folder, $QUIVER_ASSETS if set)\n"
           "  --force            let set and delete rewrite a file that has bytes after its last\n"
           "                     entry (show reports them); the rewrite drops them\n"
           "  --                 what follows is not an option (a value starting with \"--\")\n"
           "  --help             this text\n"
           "\n"
           "A file that cannot be read is never written, except by reset. While the game runs with\n"
           "the store, set, delete and reset refuse (\"the game is running with this store; close it\n"
           "first\"). The user id (\"uuid\")\n"
           "is also mirrored in the data folder's preferences.json, which this tool leaves alone.\n"
           "Exit status: 0 done, 1 the store file is missing, damaged, not writable or in use by\n"
           "the game, or the key is not there; 2 a bad command line or unreadable settings.\n";
}

std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
    Options options;
    std::vector<std::string> positional;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg.rfind("--", 0) != 0) {
            positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--force") {
            options.force = true;
        } else if (arg == "--help") {
            options.help = true;
            return options;
        } else if (arg == "--assets" || arg == "--settings") {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = arg + " needs a path";
                return std::nullopt;
            }
            (arg == "--assets" ? options.assetDir : options.settingsFile) = args[++i];
        } else {
            error = "unknown option '" + arg + "'";
            return std::nullopt;
        }
    }
    if (!options.assetDir.empty() && !options.settingsFile.empty()) {
        error = "give --assets or --settings, not both";
        return std::nullopt;
    }
    if (positional.empty()) {
        error = "no store file given";
        return std::nullopt;
    }
    options.storeFile = positional[0];
    if (positional.size() == 1) return options;

    for (const CommandShape& shape : Commands) {
        if (positional[1] != shape.name) continue;
        if (positional.size() - 2 != shape.arguments) {
            error = std::string("'") + shape.name + "' takes " + std::to_string(shape.arguments) + " argument" +
                    (shape.arguments == 1 ? "" : "s");
            return std::nullopt;
        }
        options.command = shape.command;
        if (shape.arguments >= 1) options.key = positional[2];
        if (shape.arguments >= 2) options.value = positional[3];
        return options;
    }
    error = "unknown command '" + positional[1] + "'";
    return std::nullopt;
}

}  // namespace SaveEditor
