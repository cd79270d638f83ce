/*
 * Sends a message to the installed sink or, when there is none, to standard error as one prefixed
 * line. The sink and the verbose flag are function-local statics, built on first use, so logging
 * from another static's constructor works too.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace Platform {
namespace {

Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}

bool& Verbose() {
    static bool verbose = false;
    return verbose;
}

void Write(LogLevel level, std::string_view message) {
    // A sink gets the message untouched and before the verbose check, so it also receives
    // informational lines that standard error would drop.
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
    std::fprintf(stderr, "%s%s\n", prefix, line.c_str());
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

void Log::SetVerbose(bool verbose) { Verbose() = verbose; }

bool Log::IsVerbose() { return Verbose(); }

}  // namespace Platform
