/*
 * Reads command-line arguments into variables the caller owns and builds the help, version and
 * error texts. The caller first declares flags and positionals; each declaration keeps a reader or
 * a pointer to its target, so the targets must outlive the parsing. Parse then walks the arguments
 * once, looks flags up by name and hands each value to Apply, which runs the flag's reader.
 * ParseMain wraps this for a program's main and prints the result through Exit, while ParseOptions
 * leaves the printing to its caller.
 */
#include "platform/device/ArgumentParser.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <utility>

#include "platform/core/IntegerText.h"
#include "platform/device/BuildInfo.h"

namespace Platform {
namespace {

constexpr std::size_t HelpColumn = 26;

// A bare "--" does not count, since at least one character must follow the dashes. Single-dash
// text does not count either, so a value such as "-5" can still follow its flag.
bool StartsWithDashes(const std::string& text) { return text.size() > 2 && text.compare(0, 2, "--") == 0; }

// "  --frames N" padded to the help column (or followed by a line break when too long).
std::string HelpLine(const std::string& left, const std::string& help) {
    std::string line = "  " + left;
    // At least two spaces separate the columns. "  --frames N" is 12 characters and gets 14
    // spaces; a line of 24 gets 2, and one of 25 sends the help to the next line, indented by 26.
    if (line.size() + 1 < HelpColumn)
        line.append(HelpColumn - line.size(), ' ');
    else
        line += "\n" + std::string(HelpColumn, ' ');
    return line + help + "\n";
}

}  // namespace

ArgumentParser::ArgumentParser(std::string program, std::string summary)
    : _program(std::move(program)), _summary(std::move(summary)) {}

ArgumentParser& ArgumentParser::Add(Flag flag) {
    _flags.push_back(std::move(flag));
    return *this;
}

ArgumentParser& ArgumentParser::Switch(const std::string& name, const std::string& help, bool& target) {
    // The empty value name marks a flag that takes no value; Parse, Apply and HelpText all test
    // for it. The assignment yields true, which also tells Apply that the read succeeded.
    return Add({name, "", help, [&target](const std::string&, std::string&) { return target = true; }});
}

ArgumentParser& ArgumentParser::Value(const std::string& name, const std::string& valueName, const std::string& help,
                                      ValueReader read, bool repeatable) {
    return Add({name, valueName, help, std::move(read), repeatable});
}

ArgumentParser& ArgumentParser::Text(const std::string& name, const std::string& valueName, const std::string& help,
                                     std::string& target) {
    return Value(name, valueName, help, [&target](const std::string& text, std::string&) {
        target = text;
        return true;
    });
}

ArgumentParser::ValueReader ArgumentParser::WholeNumberReader(std::function<void(int)> store, int min, int max) {
    // The reader outlives this call, so it owns the store function and copies both limits. Text
    // that is no integer and a number out of range get the same message, and the target is left
    // alone in both cases.
    return [store = std::move(store), min, max](const std::string& text, std::string& why) {
        const std::optional<int> number = ParseInteger(text);
        if (number && *number >= min && *number <= max) {
            store(*number);
            return true;
        }
        // No upper bound worth naming when the limit is only the type's.
        why = max == std::numeric_limits<int>::max()
                  ? "needs a whole number of at least " + std::to_string(min)
                  : "needs a whole number from " + std::to_string(min) + " to " + std::to_string(max);
        return false;
    };
}

ArgumentParser& ArgumentParser::Path(const std::string& name, const std::string& valueName, const std::string& help,
                                     std::string& target) {
    Text(name, valueName, help, target);
    // Text has just appended the flag, so the last entry is this one. Without a value the error
    // then reads "needs a path".
    _flags.back().missing = "a path";
    return *this;
}

ArgumentParser& ArgumentParser::WholeNumber(const std::string& name, const std::string& valueName,
                                            const std::string& help, int& target, int min, int max) {
    return Value(name, valueName, help, WholeNumberReader([&target](int number) { target = number; }, min, max));
}

ArgumentParser& ArgumentParser::WholeNumber(const std::string& name, const std::string& valueName,
                                            const std::string& help, std::optional<int>& target, int min, int max) {
    // The target is written only when the flag is read, so one that starts empty tells the caller
    // whether the flag was given.
    return Value(name, valueName, help, WholeNumberReader([&target](int number) { target = number; }, min, max));
}

ArgumentParser& ArgumentParser::Positional(const std::string& name, const std::string& help, std::string& target,
                                           bool required) {
    // Slots are filled in the order they are declared here.
    _positionals.push_back({name, help, &target, required});
    return *this;
}

ArgumentParser& ArgumentParser::Positionals(const std::string& name, const std::string& help, ValueReader read) {
    // There is one such reader; a second call replaces the first. It receives the arguments left
    // over once every declared slot is filled.
    _rest = {name, help, std::move(read)};
    return *this;
}

ArgumentParser& ArgumentParser::Note(const std::string& line) {
    _notes.push_back(line);
    return *this;
}

ArgumentParser& ArgumentParser::Synopsis(const std::string& text) {
    _synopsis = text;
    return *this;
}

// The pointer refers into the flag list, so declaring another flag may invalidate it.
const ArgumentParser::Flag* ArgumentParser::Find(const std::string& name) const {
    for (const Flag& flag : _flags)
        if (flag.name == name) return &flag;
    return nullptr;
}

// Checks for a repeat, then for a missing value, and only then calls the reader. The reader's
// reason is set between the flag's name and the rejected text: with limits 1 and 9, "--frames 12"
// gives "--frames needs a whole number from 1 to 9, not '12'".
bool ArgumentParser::Apply(const Flag& flag, const std::string& text, std::string& error) {
    if (_given.count(flag.name) && !flag.repeatable) {
        error = flag.name + " is given twice; give it once";
        return false;
    }
    _given.insert(flag.name);
    std::string why;
    // Both "--frames" with nothing usable after it and "--frames=" arrive here with empty text, so
    // a reader of a valued flag never sees an empty string.
    if (!flag.valueName.empty() && text.empty()) why = "needs " + flag.missing;
    if (why.empty() && flag.read(text, why)) return true;
    if (why.empty()) why = "has a wrong value";
    error = flag.name + " " + why;
    if (!text.empty()) error += ", not '" + text + "'";
    return false;
}

// Targets are written as the arguments are met, so after an error those read earlier keep their
// new values. The record of given flags starts afresh on each call.
ArgumentParser::Outcome ArgumentParser::Parse(const std::vector<std::string>& args, std::string& error) {
    _given.clear();
    _positionalCount = 0;
    bool help = false;
    bool version = false;
    bool flagsEnded = false;
    std::size_t positional = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!flagsEnded && arg == "--") {
            flagsEnded = true;
            continue;
        }
        // The empty check must come before arg[0]. A lone "-" is an ordinary argument, and after
        // the first "--" everything is, even another "--".
        if (flagsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
            if (positional >= _positionals.size()) {
                std::string why;
                if (!_rest.read) {
                    error = "unexpected argument '" + arg + "'";
                    return Outcome::Error;
                }
                if (!_rest.read(arg, why)) {
                    error = "'" + arg + "' " + (why.empty() ? "is wrong here" : why);
                    return Outcome::Error;
                }
                continue;
            }
            *_positionals[positional++].target = arg;
            _positionalCount = positional;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            help = true;
            continue;
        }
        if (arg == "--version") {
            version = true;
            continue;
        }
        const std::size_t equals = arg.find('=');
        // The split is at the first '=', so "--set=a=b" gives the name "--set" and the value
        // "a=b". Without one, substr takes the whole argument.
        const std::string name = arg.substr(0, equals);
        const Flag* flag = Find(name);
        if (!flag) {
            error = "unknown option '" + name + "'";
            return Outcome::Error;
        }
        std::string text;
        if (flag->valueName.empty()) {
            if (equals != std::string::npos) {
                error = name + " takes no value, not '" + arg.substr(equals + 1) + "'";
                return Outcome::Error;
            }
        } else if (equals != std::string::npos) {
            text = arg.substr(equals + 1);
        } else if (i + 1 < args.size() && !StartsWithDashes(args[i + 1])) {
            // A following flag is never taken as this one's value: "--input --frames 3" lacks a file.
            text = args[++i];
        }
        if (!Apply(*flag, text, error)) return Outcome::Error;
    }
    // Asking for help or the version succeeds even beside other mistakes, as a user expects.
    if (help) return Outcome::Help;
    // Help wins when both were asked for. Both return before the check for required positionals,
    // so "--help" alone works in a program that needs a file.
    if (version) return Outcome::Version;
    for (std::size_t p = positional; p < _positionals.size(); ++p)
        if (_positionals[p].required) {
            error = "missing " + _positionals[p].name;
            return Outcome::Error;
        }
    return Outcome::Run;
}

std::string ArgumentParser::HelpText() const {
    std::string text = "usage: " + _program + " ";
    // A synopsis replaces the generated part of the usage line only; the list of arguments below
    // is still printed.
    if (!_synopsis.empty()) {
        text += _synopsis;
    } else {
        text += "[options]";
        for (const PositionalSlot& slot : _positionals)
            text += slot.required ? " " + slot.name : " [" + slot.name + "]";
        if (_rest.read) text += " [" + _rest.name + "...]";
    }
    text += "\n";
    if (!_summary.empty()) text += _summary + "\n";
    text += "\n";
    for (const PositionalSlot& slot : _positionals) text += HelpLine(slot.name, slot.help);
    if (_rest.read) text += HelpLine(_rest.name + "...", _rest.help);
    for (const Flag& flag : _flags)
        text += HelpLine(flag.valueName.empty() ? flag.name : flag.name + " " + flag.valueName, flag.help);
    text += HelpLine("--help", "show this text");
    text += HelpLine("--version", "show the version and the commit it was built from");
    if (!_notes.empty()) text += "\n";
    for (const std::string& note : _notes) text += note + "\n";
    return text;
}

std::string ArgumentParser::VersionText() const {
    std::string text = _program + " " + BuildVersion();
    const std::string commit = BuildCommit();
    if (!commit.empty()) text += " (commit " + commit + ")";
    return text + "\n";
}

// Sets help or version to true but never resets them, so the caller must start them as false. On
// false, the error text holds the reason.
bool ArgumentParser::ParseOptions(const std::vector<std::string>& args, std::string& error, bool& help, bool& version) {
    switch (Parse(args, error)) {
        case Outcome::Error:
            return false;
        case Outcome::Help:
            help = true;
            break;
        case Outcome::Version:
            version = true;
            break;
        case Outcome::Run:
            break;
    }
    return true;
}

// "/usr/bin/tool" gives "tool". A null or empty argv0, or a path ending in a slash, gives the
// fallback.
std::string ArgumentParser::NameRunBy(const char* argv0, const std::string& fallback) {
    if (!argv0 || !*argv0) return fallback;
    const std::string path(argv0);
    const auto slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name.empty() ? fallback : name;
}

// An empty result means the program should go on; otherwise it is the exit code to return from
// main.
std::optional<int> ArgumentParser::ParseMain(int argc, const char* const* argv) {
    if (argc > 0) _program = NameRunBy(argv[0], _program);
    // Skips the program name. With argc 0 the minimum keeps the start from passing the end, and
    // the list is empty.
    std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    std::string error;
    const Outcome outcome = Parse(args, error);
    switch (outcome) {
        case Outcome::Help:
            return Exit(_program, outcome, HelpText());
        case Outcome::Version:
            return Exit(_program, outcome, VersionText());
        case Outcome::Error:
            return Exit(_program, outcome, error);
        case Outcome::Run:
            break;
    }
    return std::nullopt;
}

// Requested text goes to stdout with code 0; errors go to stderr with code 2, so they stay out of
// piped output.
std::optional<int> ArgumentParser::Exit(const std::string& program, Outcome outcome, const std::string& text) {
    switch (outcome) {
        case Outcome::Run:
            return std::nullopt;
        case Outcome::Help:
        case Outcome::Version:
            std::fputs(text.c_str(), stdout);
            return 0;
        case Outcome::Error:
            break;
    }
    std::fprintf(stderr, "%s: %s (see %s --help)\n", program.c_str(), text.c_str(), program.c_str());
    return 2;
}

}  // namespace Platform
