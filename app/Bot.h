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
#include <random>
#include <string_view>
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

// How quick a bot is. The expert (--bot) is the limit of a practised thumb; the casual player
// (--bot casual) reacts in about 0.6 s and moves about 900 reference pixels a second, each a
// little different from one seed to the next and the reaction from one catch window to the next.
struct BotProfile {
    float reactionTime = 0.25f;      // seconds of game time after a catch window opens
    float reactionSpread = 0;        // each window's reaction varies by up to this, either way
    float maxFingerSpeed = 2500.0f;  // reference pixels per second
    float retargetTime = 0;          // seconds the finger rests after a catch before the next arrow
    unsigned seed = 0;               // the profile's own random numbers

    // The two players --bot knows: "" or "expert", and "casual" (seeded by the run's seed).
    static BotProfile Expert();
    static BotProfile Casual(unsigned seed);
    // The profile of a name, or none for a name --bot does not know.
    static std::optional<BotProfile> Named(std::string_view name, unsigned seed);
};

class BotPlayer {
public:
    static constexpr float REACTION_TIME = 0.25f;       // seconds of game time (the expert's)
    static constexpr float MAX_FINGER_SPEED = 2500.0f;  // reference pixels per second (the expert's)
    static constexpr float RESULT_TAP_DELAY = 0.5f;     // seconds a screen is seen before its tap
    static constexpr float RETAP_INTERVAL = 1.0f;       // a tap that changed nothing is tried again
    static constexpr float PRESS_DISTANCE = 12.0f;      // reference pixels from a marker's centre

    // The expert unless told.
    BotPlayer() : BotPlayer(BotProfile::Expert()) {}
    explicit BotPlayer(const BotProfile& profile);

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

    BotProfile _profile;
    std::mt19937 _random;
    float _reaction = REACTION_TIME;  // this catch window's reaction time
    Platform::Vec2 _finger{0, 0};
    bool _isFingerPlaced = false;  // the finger starts low in the middle of the first screen seen
    bool _isDown = false;
    bool _releaseNext = false;  // a tap's up goes out in the frame after its down
    BotSight::Screen _screen = BotSight::Screen::Other;
    float _screenSince = 0;
    std::optional<float> _lastTapAt;
    std::optional<float> _catchOpenedAt;
    std::size_t _arrowsSeen = 0;  // incoming arrows last frame: one fewer is a catch
    float _restUntil = 0;         // the finger holds still until then after a catch
    bool _dragLeft = false;
    // How far the dragged marker moves on screen per pixel of finger travel, learned as it goes.
    float _markerGain = 1.0f;
    std::optional<Platform::Vec2> _lastMarker;
    std::optional<Platform::Vec2> _lastFinger;
};

}  // namespace QuiverApp
