#pragma once
// The engine log: two levels, one line per message. Tests capture it through a sink.
// On standard error a warning or error line already written is not written again (a stage
// that fails to load on every retry says so once); every error still counts in ErrorCount.

#include <fmt/format.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace Platform {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    // Receives every message; a test installs one to capture output.
    using Sink = std::function<void(LogLevel, std::string_view)>;

    // Writes an informational line (start-up, scene changes); off unless verbose output is on.
    static void Info(std::string_view message);
    // Writes a warning line.
    static void Warning(std::string_view message);
    // Writes an error line.
    static void Error(std::string_view message);

    template <class... Args>
    static void Warningf(fmt::format_string<Args...> format, Args&&... args) {
        Warning(fmt::format(format, std::forward<Args>(args)...));
    }
    template <class... Args>
    static void Errorf(fmt::format_string<Args...> format, Args&&... args) {
        Error(fmt::format(format, std::forward<Args>(args)...));
    }

    // Replaces the sink (an empty one restores standard error) and returns the previous one.
    static Sink SetSink(Sink sink);
    // Names the program at the start of each line on standard error ("stage-check: error: ..."),
    // as a command-line tool's lines are; "" (the game's) writes none.
    static void SetProgramName(std::string name);
    // Turns informational lines on or off on the default sink.
    static void SetVerbose(bool verbose);
    // True when informational lines are on (--verbose).
    static bool IsVerbose();
    // How many errors were logged since the program started, whatever sink took them (a repeat
    // left off standard error counts too): a headless run that logged one fails its exit status.
    static std::size_t ErrorCount();
};

}  // namespace Platform
