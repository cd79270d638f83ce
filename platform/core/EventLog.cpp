#include "platform/core/EventLog.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace Platform {
namespace {

struct LogFile {
    std::FILE* file = nullptr;
    std::string path;
    std::string failure;  // the first write failure since Open, empty while none
};

LogFile& State() {
    static LogFile state;
    return state;
}

EventLog::Mirror& MirrorInForce() {
    static EventLog::Mirror mirror = nullptr;
    return mirror;
}

// Reports the first failure once and stops writing: later lines could only land after a gap,
// and a reader must not take a log with a hole in it for a whole one.
void Fail(int code) {
    LogFile& state = State();
    if (!state.failure.empty()) return;
    state.failure = "event log '" + state.path + "' cannot be written: " + std::strerror(code) +
                    "; the lines from here on are lost";
    Log::Error(state.failure);
}

}  // namespace

bool EventLog::Open(const std::string& path) {
    Close();
    LogFile& state = State();
    state.path = path;
    state.failure.clear();
    state.file = std::fopen(path.c_str(), "w");
    if (!state.file) {
        Log::Errorf("event log '{}' cannot be opened for writing: {}", path, std::strerror(errno));
        return false;
    }
    return true;
}

void EventLog::Close() {
    LogFile& state = State();
    if (!state.file) return;
    errno = 0;
    if (std::fclose(state.file) != 0) Fail(errno ? errno : EIO);
    state.file = nullptr;
}

bool EventLog::IsOpen() { return State().file != nullptr || MirrorInForce() != nullptr; }

void EventLog::SetMirror(Mirror mirror) { MirrorInForce() = mirror; }

bool EventLog::HasFailed() { return !State().failure.empty(); }

const std::string& EventLog::Failure() { return State().failure; }

void EventLog::Record(std::string_view event, const nlohmann::json& fields) {
    LogFile& state = State();
    const bool toFile = state.file && state.failure.empty();
    if (!toFile && !MirrorInForce()) return;
    nlohmann::json line = nlohmann::json::object();
    if (World* world = World::CurrentOrNull()) {
        line["frame"] = world->GetClock().FrameCount();
        line["time"] = world->GetClock().GameTime();
    }
    line["event"] = event;
    for (const auto& [key, value] : fields.items()) line[key] = value;
    std::string text = line.dump();
    if (MirrorInForce()) MirrorInForce()(text);
    if (!toFile) return;
    text += '\n';
    // Each line is flushed, so a crash loses no event; both steps can meet a full disk.
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), state.file) != text.size() || std::fflush(state.file) != 0)
        Fail(errno ? errno : EIO);
}

}  // namespace Platform
