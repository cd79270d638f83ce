#pragma once
// ArgumentParser: the one command-line reader of the game and its tools, so every program takes
// its arguments the same way.
//
//   Options options;
//   Platform::ArgumentParser parser("make-thing", "Makes a thing.");
//   parser.Switch("--verbose", "say what is done", options.verbose);
//   parser.WholeNumber("--count", "N", "how many things (default 1)", options.count, 1, 100);
//   parser.Value("--size", "WxH", "the thing's size", [&](const std::string& text, std::string& why) {
//       if (ReadSize(text, options.size)) return true;
//       why = "needs WIDTHxHEIGHT";            // reported as "--size needs WIDTHxHEIGHT, not '...'"
//       return false;
//   });
//   parser.Positional("FOLDER", "where it goes", options.folder);
//   std::string error;
//   if (auto exit = parser.ParseMain(argc, argv)) return *exit;   // help, version or a bad argument
//
// A program that checks more after parsing reads its arguments in a function of its own, with
// `help` and `version` flags in its options, and its main() ends the same way through
// ExitBeforeRun:
//
//   std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
//       Options options;
//       ArgumentParser parser = ...;
//       if (!parser.ParseOptions(args, error, options.help, options.version)) return std::nullopt;
//       if (options.help || options.version) return options;
//       ...  // the program's own checks
//   }
//   int main(int argc, char** argv) {
//       std::string error;
//       const auto options = ParseCommandLine({argv + 1, argv + argc}, error);
//       if (auto exit = ArgumentParser::ExitBeforeRun("make-thing", options, error, UsageText, VersionText))
//           return *exit;
//       ...
//   }
//
// Every flag is long: `--name value` and `--name=value` both work; `--help` (or `-h`) and
// `--version` are always there; `--` ends the flags. A bad argument is one line naming the flag
// and what is wrong ("--count needs a whole number from 1 to 100, not 'ten'"). Adding a flag is
// one call, with its help text beside it.

#include <concepts>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Platform {

class ArgumentParser {
public:
    // Reads one value's text; false with why filled in (a phrase after the flag's name, such as
    // "needs a whole number") when the text is wrong. The parser adds ", not 'TEXT'".
    using ValueReader = std::function<bool(const std::string& text, std::string& why)>;

    // What the arguments ask for.
    enum class Outcome {
        Run,      // go ahead: every target is filled in
        Help,     // --help was given: print HelpText()
        Version,  // --version was given: print VersionText()
        Error,    // a bad argument: error holds one line
    };

    // program is the name messages start with; summary is the first paragraph of --help.
    ArgumentParser(std::string program, std::string summary);

    // --name with no value sets target to true. "--name=..." is refused.
    ArgumentParser& Switch(const std::string& name, const std::string& help, bool& target);
    // --name VALUE: read checks and stores the value. Given twice, it is refused, unless
    // repeatable, when read sees every value in order.
    ArgumentParser& Value(const std::string& name, const std::string& valueName, const std::string& help,
                          ValueReader read, bool repeatable = false);
    // --name TEXT into target; an empty text is refused.
    ArgumentParser& Text(const std::string& name, const std::string& valueName, const std::string& help,
                         std::string& target);
    // --name PATH into target, for a file or folder: an empty one is refused as "needs a path".
    ArgumentParser& Path(const std::string& name, const std::string& valueName, const std::string& help,
                         std::string& target);
    // --name N, a whole number from min to max.
    ArgumentParser& WholeNumber(const std::string& name, const std::string& valueName, const std::string& help,
                                int& target, int min, int max);
    // The same into an optional, which stays empty unless the flag is given.
    ArgumentParser& WholeNumber(const std::string& name, const std::string& valueName, const std::string& help,
                                std::optional<int>& target, int min, int max);
    // The next argument that is not a flag, in the order the positionals are declared. A
    // required one missing is an error; a surplus argument is too.
    ArgumentParser& Positional(const std::string& name, const std::string& help, std::string& target,
                               bool required = false);
    // Every argument that is not a flag after the declared positionals, in order ("STAGE..."):
    // read checks and keeps each; a wrong one is reported as "'TEXT' " followed by why.
    ArgumentParser& Positionals(const std::string& name, const std::string& help, ValueReader read);
    // A line printed at the end of --help (an example, an environment variable, a document).
    ArgumentParser& Note(const std::string& line);
    // What --help shows after "usage: program " in place of the generated "[options] ...", for a
    // program whose arguments have a shape of their own ("[--force] FILE COMMAND [ARGUMENTS]").
    ArgumentParser& Synopsis(const std::string& text);

    // Reads the arguments after the program's name. Targets of flags not given keep their values.
    Outcome Parse(const std::vector<std::string>& args, std::string& error);
    // Parse for a program's own reader: --help sets help and --version sets version (the reader
    // returns its options as they are, for ExitBeforeRun to print); false on a bad argument,
    // with error filled in.
    bool ParseOptions(const std::vector<std::string>& args, std::string& error, bool& help, bool& version);
    // True when the last Parse saw the flag (by its name, "--frames").
    bool Given(const std::string& name) const { return _given.count(name) > 0; }
    // How many positionals the last Parse filled (an empty argument counts: "set KEY ''").
    std::size_t PositionalCount() const { return _positionalCount; }

    // "usage: program [options] POSITIONALS", the summary, one line per flag, the notes.
    std::string HelpText() const;
    // "program VERSION (commit ...)" from the build.
    std::string VersionText() const;

    // The usual main(): parses argv; prints help or the version to standard output and returns 0,
    // or prints "program: ERROR (see program --help)" to standard error and returns 2; returns
    // none when the program should run. From here on the program is named as it was run
    // (NameRunBy of argv[0]).
    std::optional<int> ParseMain(int argc, const char* const* argv);

    // How main() ends when its program read the command line with its own reader (options
    // with `help` and `version` flags, none on a bad argument), exactly as ParseMain ends: the
    // help or version text to standard output and 0, or "program: ERROR (see program --help)"
    // to standard error and 2; none when the program should run.
    template <typename Options>
    static std::optional<int> ExitBeforeRun(const std::string& program, const std::optional<Options>& options,
                                            const std::string& error, std::string (*helpText)(),
                                            std::string (*versionText)()) {
        static_assert(
            requires(const Options& given) {
                { given.help } -> std::convertible_to<bool>;
                { given.version } -> std::convertible_to<bool>;
            },
            "ExitBeforeRun needs options with `bool help` and `bool version` fields: give the program's Options "
            "those two and fill them with ParseOptions");
        if (!options) return Exit(program, Outcome::Error, error);
        if (options->help) return Exit(program, Outcome::Help, helpText());
        if (options->version) return Exit(program, Outcome::Version, versionText());
        return std::nullopt;
    }
    // The end of main() for an outcome: Help and Version print text (the help or version text)
    // to standard output and give 0; Error prints "program: TEXT (see program --help)" to
    // standard error and gives 2; Run prints nothing and gives none.
    static std::optional<int> Exit(const std::string& program, Outcome outcome, const std::string& text);

    const std::string& Program() const { return _program; }

    // The name a program was run by: the last part of argv0 ("quiver-save-editor" for
    // /usr/bin/quiver-save-editor), or fallback when argv0 is null or empty. Messages use it, so an
    // installed tool names itself as its user typed it.
    static std::string NameRunBy(const char* argv0, const std::string& fallback);

private:
    struct Flag {
        std::string name;
        std::string valueName;  // empty for a switch
        std::string help;
        ValueReader read;  // for a switch, called with an empty text
        bool repeatable = false;
        std::string missing = "a value";  // what "--name needs ..." says when the value is missing
    };
    struct PositionalSlot {
        std::string name;
        std::string help;
        std::string* target;
        bool required;
    };

    ArgumentParser& Add(Flag flag);
    // Reads a whole number from min to max into store.
    static ValueReader WholeNumberReader(std::function<void(int)> store, int min, int max);
    const Flag* Find(const std::string& name) const;
    bool Apply(const Flag& flag, const std::string& text, std::string& error);

    std::string _program;
    std::string _summary;
    std::string _synopsis;
    std::vector<Flag> _flags;
    std::vector<PositionalSlot> _positionals;
    struct {
        std::string name;
        std::string help;
        ValueReader read;
    } _rest;
    std::vector<std::string> _notes;
    std::set<std::string> _given;
    std::size_t _positionalCount = 0;
};

}  // namespace Platform
