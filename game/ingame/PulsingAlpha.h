#pragma once
// Makes a UI element breathe: its opacity swings between full and a lower share of the colour's
// own alpha on the game clock, so a "Tap to start" line reads as an invitation, not a caption.

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Platform {
class Graphic;
template <class T>
class ComponentType;
}  // namespace Platform

namespace Project {

class PulsingAlpha : public Platform::Component {
public:
    // Registers the template's fields: graphic, period (seconds), minAlpha (0..1 of the colour's
    // own alpha).
    static void Describe(Platform::ComponentType<PulsingAlpha>& type);

    // The opacity share at a time into the swing: 1 at 0 and at each whole period, minAlpha half
    // way; 1 throughout for a period of 0 or less.
    static float Share(float time, float period, float minAlpha);

protected:
    // Remembers the colour's own alpha (the one it swings from).
    void OnCreate() override;
    // Advances the swing by the frame's game time.
    void OnFrame() override;

private:
    Platform::Handle<Platform::Graphic> _graphic;
    float _period = 1.6f;
    float _minAlpha = 0.45f;
    float _baseAlpha = 1;
    float _time = 0;
};

}  // namespace Project
