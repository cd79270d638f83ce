#include "platform/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <unordered_set>
#include <utility>

namespace Platform {
namespace {

Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

std::string& ProgramName() {
    static std::string name;
    return name;
}

bool& Verbose() {
    static bool verbose = false;
    return verbose;
}

std::atomic<std::size_t>& Errors() {
    static std::atomic<std::size_t> errors{0};
    return errors;
}

// The warning and error lines written to standard error so far. Bounded, so a run that logs
// ever new lines keeps writing them rather than remembering them without end.
constexpr std::size_t RememberedLinesMax = 1024;

// True the first time line is offered (or once the remembered lines are full).
bool FirstTimeWritten(const std::string& line) {
    static std::mutex mutex;
    static std::unordered_set<std::string> written;
    const std::lock_guard<std::mutex> lock(mutex);
    if (written.count(line)) return false;
    if (written.size() < RememberedLinesMax) written.insert(line);
    return true;
}

void Write(LogLevel level, std::string_view message) {
    if (level == LogLevel::Error) ++Errors();
    if (auto& sink = CurrentSink()) {
        sink(level, message);
        return;
    }
    if (level == LogLevel::Info && !Verbose()) return;
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    // One line per message: embedded line breaks would split a message in log readers.
    std::string line(message);
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    if (level != LogLevel::Info && !FirstTimeWritten(prefix + line)) return;
    const std::string& program = ProgramName();
    std::fprintf(stderr, "%s%s%s%s\n", program.c_str(), program.empty() ? "" : ": ", prefix, line.c_str());
}

}  // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::SetProgramName(std::string name) { ProgramName() = std::move(name); }

void Log::SetVerbose(bool verbose) { Verbose() = verbose; }

bool Log::IsVerbose() { return Verbose(); }

std::size_t Log::ErrorCount() { return Errors().load(); }

}  // namespace Platform
