#pragma once
// The framework's event log entries, one typed function each (docs/headless.md lists them).
// Each returns at once when no log is open, so a normal run builds no fields.

#include <string_view>

#include "platform/core/EventLog.h"

namespace Orvik::FrameworkEvents {

// "primarySceneChanged": the scene manager made scene the primary scene and started its load
// routine.
inline void PrimarySceneChanged(std::string_view scene) {
    if (!Platform::EventLog::IsOpen()) return;
    Platform::EventLog::Record("primarySceneChanged", {{"scene", scene}});
}

}  // namespace Orvik::FrameworkEvents
