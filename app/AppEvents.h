#pragma once
// The application's event log entries, one typed function each (docs/headless.md lists them).
// Each returns at once when no log is open, so a normal run builds no fields.

#include <string_view>

#include "app/RunSnapshot.h"
#include "platform/core/EventLog.h"
#include "platform/core/Math.h"

namespace QuiverApp::AppEvents {

// "runEnded": the last frame of a headless run has been stepped; the fields describe what is
// loaded (see DescribeScenes).
inline void RunEnded(Platform::World& world) {
    if (!Platform::EventLog::IsOpen()) return;
    Platform::EventLog::Record("runEnded", DescribeScenes(world));
}

// "webStarted" (web page only): the game runs in the page with this GL context; canvas is the
// canvas's size in CSS pixels, drawable its size in device pixels.
inline void WebStarted(std::string_view context, int canvasWidth, int canvasHeight, Platform::Vec2 drawable) {
    if (!Platform::EventLog::IsOpen()) return;
    Platform::EventLog::Record(
        "webStarted",
        {{"context", context}, {"canvas", {canvasWidth, canvasHeight}}, {"drawable", {drawable.x, drawable.y}}});
}

// "webTouch" (web page with verbose only): a finger the game saw this frame, in the game's
// bottom-left pixels; phase is "began", "moved", "ended" or "cancelled".
inline void WebTouch(int finger, std::string_view phase, Platform::Vec2 position) {
    if (!Platform::EventLog::IsOpen()) return;
    Platform::EventLog::Record("webTouch",
                               {{"finger", finger}, {"phase", phase}, {"position", {position.x, position.y}}});
}

// "webSideways" (web page only): the phone was turned sideways (sideways true: the page asks to
// turn it upright and the game holds) or upright again (false: the game goes on).
inline void WebSideways(bool sideways) {
    if (!Platform::EventLog::IsOpen()) return;
    Platform::EventLog::Record("webSideways", {{"sideways", sideways}});
}

}  // namespace QuiverApp::AppEvents
