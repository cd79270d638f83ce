#pragma once
// Registration of the in-game view's component types (markers, screens, count-down, camera
// fader) for the asset files.

namespace Project {

// Registers TargetMarker, TargetMarkerGroup, IngameView, HomeView, ClearResultView,
// LoseResultView, TimeCounter, StageLabel, PulsingAlpha and CameraFader; called by RegisterGameComponents.
void RegisterViewComponents();

}  // namespace Project
