#pragma once
// A built-in player for --bot: it plays the game as a person would, from what a person sees and
// with what a person has. It sees the screen (which screen is up, where the catch markers and
// the incoming arrows are, in screen pixels) and acts only through finger events queued like real
// touches. Human limits: one finger; no reaction before 0.25 s of game time after a catch window
// opens; the finger moves at most 2,500 reference pixels (1080 x 1920 canvas) per second; a
// screen is tapped no sooner than 0.5 s after it appears (the reader counts a screen behind the
// loading screen or the black fade as not yet there).
//
// On the home screen it taps to start, on the clear screen for the next stage, on the lose
// screen for a retry. In a catch window it presses the hand marker on the side of the first
// arrow and drags it so the marker covers each incoming arrow in turn.

#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/Input.h"

namespace QuiverApp {

// What the bot sees in one frame.
struct BotSight {
    enum class Screen { Other, Home, ClearResult, LoseResult };
    struct Marker {
        bool isLeft = false;
        Platform::Vec2 position{0, 0};  // screen pixels
    };

    Screen screen = Screen::Other;
    // The catch markers on screen; empty outside a catch window.
    std::vector<Marker> catchMarkers;
    // Enemy arrows in flight, screen pixels.
    std::vector<Platform::Vec2> incomingArrows;
    // The screen's size in pixels.
    Platform::Vec2 screenSize{540, 960};
    // Screen pixels per reference pixel of the canvas.
    float pixelsPerReferencePixel = 0.5f;
};

class BotPlayer {
public:
    static constexpr float REACTION_TIME = 0.25f;       // seconds of game time
    static constexpr float MAX_FINGER_SPEED = 2500.0f;  // reference pixels per second
    static constexpr float RESULT_TAP_DELAY = 0.5f;     // seconds a screen is seen before its tap
    static constexpr float RETAP_INTERVAL = 1.0f;       // a tap that changed nothing is tried again
    static constexpr float PRESS_DISTANCE = 12.0f;      // reference pixels from a marker's centre

    // Decides this frame's finger events from what it sees at game time now; appends them to out.
    void Act(const BotSight& sight, float now, float deltaTime, std::vector<Platform::PointerEvent>& out);

    // Where the finger is (down or hovering), screen pixels.
    Platform::Vec2 FingerPosition() const { return _finger; }
    bool IsFingerDown() const { return _isDown; }

private:
    void Press(std::vector<Platform::PointerEvent>& out);
    void Release(std::vector<Platform::PointerEvent>& out);
    void MoveTowards(Platform::Vec2 target, float maxStep);
    static Platform::Vec2 OnScreen(Platform::Vec2 point, const BotSight& sight);
    void Catch(const BotSight& sight, float now, float deltaTime, std::vector<Platform::PointerEvent>& out);
    const BotSight::Marker* DraggedMarker(const BotSight& sight) const;

    Platform::Vec2 _finger{0, 0};
    bool _isFingerPlaced = false;  // the finger starts low in the middle of the first screen seen
    bool _isDown = false;
    bool _releaseNext = false;  // a tap's up goes out in the frame after its down
    BotSight::Screen _screen = BotSight::Screen::Other;
    float _screenSince = 0;
    std::optional<float> _lastTapAt;
    std::optional<float> _catchOpenedAt;
    bool _dragLeft = false;
    // How far the dragged marker moves on screen per pixel of finger travel, learned as it goes.
    float _markerGain = 1.0f;
    std::optional<Platform::Vec2> _lastMarker;
    std::optional<Platform::Vec2> _lastFinger;
};

}  // namespace QuiverApp
