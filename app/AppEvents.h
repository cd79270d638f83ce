#pragma once
// The application's event log entries, one typed function each (docs/headless.md lists them).
// Each returns at once when no log is open, so a normal run builds no fields.

#include "app/RunSnapshot.h"
#include "platform/core/EventLog.h"

namespace QuiverApp::AppEvents {

// "runEnded": the last frame of a headless run has been stepped; the fields describe what is
// loaded (see DescribeScenes).
inline void RunEnded(Platform::World& world) {
    if (!Platform::EventLog::IsOpen()) return;
    Platform::EventLog::Record("runEnded", DescribeScenes(world));
}

}  // namespace QuiverApp::AppEvents
