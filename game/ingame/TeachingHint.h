#pragma once
// The hint that teaches a newcomer the catch: a finger presses the hand ring nearer the first
// arrow, drags a ghost of the ring onto the arrow's path and lifts, over and over, with the line
// "Drag a hand onto the arrow". The scene decides when it shows and where the ring and the arrow
// are (in canvas units, each frame); the hint only draws and animates, on the game clock, so it
// moves at full speed while the match is slowed.
//
//   hint.Show(leftRing, arrow);        // the catch window opens
//   hint.SetPath(leftRing, arrow);     // each frame while it shows
//   hint.Hide();                       // the player touched a ring, or the window closed

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace Platform {
class Graphic;
class Image;
template <class T>
class ComponentType;
}  // namespace Platform

namespace Project {

class TeachingHint : public Platform::Component {
public:
    // One press, drag and lift, in seconds of game time.
    static constexpr float CYCLE_TIME = 1.8f;

    // Registers the fields: finger (the pointing finger's Image, hung below the point it presses)
    // and ghostRing (the ring's Image moved along). The line is a child of the hint's object and
    // shows with it.
    static void Describe(Platform::ComponentType<TeachingHint>& type);

    // Shows the hint from the start of its cycle, dragging from a ring at `from` to `to`.
    void Show(Platform::Vec2 from, Platform::Vec2 to);
    // Where the ring and the arrow's path are now (both move while the hint runs).
    void SetPath(Platform::Vec2 from, Platform::Vec2 to);
    // Takes the hint away.
    void Hide();
    bool IsShown() const;

    // Where the finger is along its cycle at time t (seconds into it): 0 at the ring, 1 at the
    // arrow; the press (0.85 scale) and the fade-out, as shares 0..1.
    struct Pose {
        float along = 0;
        float press = 0;
        float alpha = 0;
    };
    static Pose PoseAt(float t);

protected:
    void OnFrame() override;

private:
    void Apply();

    Platform::Handle<Platform::Image> _finger;
    Platform::Handle<Platform::Image> _ghostRing;
    Platform::Vec2 _from{0, 0};
    Platform::Vec2 _to{0, 0};
    float _time = 0;
};

}  // namespace Project
