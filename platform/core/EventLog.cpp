#include "platform/core/EventLog.h"

#include <cstdio>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace Platform {
namespace {
std::FILE*& File() {
    static std::FILE* file = nullptr;
    return file;
}

EventLog::Mirror& MirrorInForce() {
    static EventLog::Mirror mirror = nullptr;
    return mirror;
}
}  // namespace

bool EventLog::Open(const std::string& path) {
    Close();
    File() = std::fopen(path.c_str(), "w");
    if (!File()) {
        Log::Errorf("event log '{}' cannot be opened for writing", path);
        return false;
    }
    return true;
}

void EventLog::Close() {
    if (File()) std::fclose(File());
    File() = nullptr;
}

bool EventLog::IsOpen() { return File() != nullptr || MirrorInForce() != nullptr; }

void EventLog::SetMirror(Mirror mirror) { MirrorInForce() = mirror; }

void EventLog::Record(std::string_view event, const nlohmann::json& fields) {
    if (!IsOpen()) return;
    nlohmann::json line = nlohmann::json::object();
    if (World* world = World::CurrentOrNull()) {
        line["frame"] = world->GetClock().FrameCount();
        line["time"] = world->GetClock().GameTime();
    }
    line["event"] = event;
    for (const auto& [key, value] : fields.items()) line[key] = value;
    const std::string text = line.dump();
    if (MirrorInForce()) MirrorInForce()(text);
    if (!File()) return;
    std::fprintf(File(), "%s\n", text.c_str());
    std::fflush(File());
}

}  // namespace Platform
