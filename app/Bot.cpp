/*
 * Plays by looking at one BotSight per frame and answering with events for a single finger. Act
 * sends a pending lift first, then hands the frame to Catch while markers are seen, and otherwise
 * taps the middle of a known screen once its waits are over. The finger's place and state carry
 * over between calls, so Act needs one call per frame with now moving forwards. Limits given in
 * reference pixels are scaled to screen pixels by the sight.
 */
#include "app/Bot.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace QuiverApp {

using Platform::PointerEvent;
using Platform::Vec2;

namespace {

float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

PointerEvent FingerEvent(PointerEvent::Action action, Vec2 position) {
    return PointerEvent{PointerEvent::Device::Finger, action, 0, position};
}

}  // namespace

BotProfile BotProfile::Expert() { return BotProfile{}; }

BotProfile BotProfile::Casual(unsigned seed) {
    // Per seed: reaction 0.55 - 0.65 s, speed 810 - 990 reference pixels a second.
    std::mt19937 random(seed ^ 0x9e3779b9u);
    std::uniform_real_distribution<float> share(-1, 1);
    BotProfile profile;
    // The reaction takes the first draw and the speed the second; swapping them would change how a
    // given seed plays.
    profile.reactionTime = 0.6f + 0.05f * share(random);
    profile.reactionSpread = 0.08f;
    // Noticing the catch and finding the next arrow is a reaction of its own, about half the first.
    profile.retargetTime = profile.reactionTime * 0.5f;
    profile.maxFingerSpeed = 900.0f * (1 + 0.1f * share(random));
    profile.seed = seed;
    return profile;
}

std::optional<BotProfile> BotProfile::Named(std::string_view name, unsigned seed) {
    if (name.empty() || name == "expert") return Expert();
    if (name == "casual") return Casual(seed);
    return std::nullopt;
}

BotPlayer::BotPlayer(const BotProfile& profile)
    : _profile(profile), _random(profile.seed), _reaction(profile.reactionTime) {}

void BotPlayer::Act(const BotSight& sight, float now, float deltaTime, std::vector<PointerEvent>& out) {
    // The finger rests low on the screen between actions, where a thumb would be.
    if (!_isFingerPlaced) {
        _finger = Vec2(sight.screenSize.x * 0.5f, sight.screenSize.y * 0.3f);
        _isFingerPlaced = true;
    }
    // A new screen restarts the wait and forgets the last tap, so it can be tapped after 0.5 s
    // even if the previous one was tapped less than 1 s ago.
    if (sight.screen != _screen) {
        _screen = sight.screen;
        _screenSince = now;
        _lastTapAt.reset();
    }
    // The lift goes out one call after the press and before the markers are looked at, so a catch
    // window never starts with a tap still held.
    if (_releaseNext) {
        _releaseNext = false;
        Release(out);
        return;
    }

    if (!sight.catchMarkers.empty()) {
        Catch(sight, now, deltaTime, out);
        return;
    }
    _catchOpenedAt.reset();
    if (_isDown) Release(out);

    if (_screen == BotSight::Screen::Other) return;
    if (now - _screenSince < RESULT_TAP_DELAY) return;
    if (_lastTapAt && now - *_lastTapAt < RETAP_INTERVAL) return;
    // A tap in the middle of the screen: these screens are buttons as a whole.
    const Vec2 centre(sight.screenSize.x * 0.5f, sight.screenSize.y * 0.5f);
    // Hovering sends no event and can take several frames: at the default sight the expert covers
    // about 21 pixels in 1/60 s, so the 192 pixels from the resting place take 10 frames.
    MoveTowards(centre, _profile.maxFingerSpeed * sight.pixelsPerReferencePixel * deltaTime);
    if (Distance(_finger, centre) > 1.0f) return;
    Press(out);
    _releaseNext = true;
    _lastTapAt = now;
}

void BotPlayer::Catch(const BotSight& sight, float now, float deltaTime, std::vector<PointerEvent>& out) {
    if (!_catchOpenedAt) {
        _catchOpenedAt = now;
        _lastMarker.reset();
        _lastFinger.reset();
        _markerGain = 1.0f;
        _arrowsSeen = sight.incomingArrows.size();
        _restUntil = 0;
        _reaction = _profile.reactionTime;
        if (_profile.reactionSpread > 0)
            _reaction +=
                std::uniform_real_distribution<float>(-_profile.reactionSpread, _profile.reactionSpread)(_random);
    }
    if (now - *_catchOpenedAt < _reaction) return;
    const float maxStep = _profile.maxFingerSpeed * sight.pixelsPerReferencePixel * deltaTime;

    // The marker is chosen again each frame until the press, as arrows and markers may move; from
    // then on _dragLeft stays fixed for the drag.
    if (!_isDown) {
        if (sight.incomingArrows.empty()) return;
        // The hand on the side the first arrow comes from.
        const Vec2 arrow = sight.incomingArrows.front();
        const BotSight::Marker* chosen = &sight.catchMarkers.front();
        for (const BotSight::Marker& marker : sight.catchMarkers)
            if (Distance(marker.position, arrow) < Distance(chosen->position, arrow)) chosen = &marker;
        _dragLeft = chosen->isLeft;
        MoveTowards(OnScreen(chosen->position, sight), maxStep);
        if (Distance(_finger, chosen->position) <= PRESS_DISTANCE * sight.pixelsPerReferencePixel) Press(out);
        return;
    }

    if (sight.incomingArrows.size() < _arrowsSeen && _profile.retargetTime > 0)
        _restUntil = now + _profile.retargetTime;
    // Updated before the rest returns, so a drop in the count starts one rest instead of extending
    // it every frame.
    _arrowsSeen = sight.incomingArrows.size();
    if (now < _restUntil) return;
    const BotSight::Marker* marker = DraggedMarker(sight);
    if (!marker || sight.incomingArrows.empty()) return;
    // Learn how the marker follows the finger, from the last step.
    if (_lastMarker && _lastFinger) {
        const float fingerMoved = Distance(_finger, *_lastFinger);
        // Steps of 2 pixels or less give too rough a ratio. If the finger moved 10 pixels and the
        // marker 15, the gain is 1.5 and an error of 30 pixels asks for 20 of finger travel; the
        // clamp keeps that divisor above zero.
        if (fingerMoved > 2.0f)
            _markerGain = std::clamp(Distance(marker->position, *_lastMarker) / fingerMoved, 0.25f, 4.0f);
    }
    const Vec2* target = &sight.incomingArrows.front();
    for (const Vec2& arrow : sight.incomingArrows)
        if (Distance(arrow, marker->position) < Distance(*target, marker->position)) target = &arrow;
    const Vec2 error = *target - marker->position;
    _lastMarker = marker->position;
    _lastFinger = _finger;
    const Vec2 before = _finger;
    // A finger stays on the glass.
    const Vec2 wanted = _finger + error / _markerGain;
    MoveTowards(
        Vec2(std::clamp(wanted.x, 0.0f, sight.screenSize.x - 1), std::clamp(wanted.y, 0.0f, sight.screenSize.y - 1)),
        maxStep);
    if (Distance(before, _finger) > 0.01f) out.push_back(FingerEvent(PointerEvent::Action::Move, _finger));
}

// Looks the marker up by side, because a pointer into the sight's list would not outlive the next
// refill. On null, Catch leaves the finger down and still.
const BotSight::Marker* BotPlayer::DraggedMarker(const BotSight& sight) const {
    for (const BotSight::Marker& marker : sight.catchMarkers)
        if (marker.isLeft == _dragLeft) return &marker;
    return nullptr;
}

void BotPlayer::Press(std::vector<PointerEvent>& out) {
    _isDown = true;
    out.push_back(FingerEvent(PointerEvent::Action::Down, _finger));
}

void BotPlayer::Release(std::vector<PointerEvent>& out) {
    _isDown = false;
    out.push_back(FingerEvent(PointerEvent::Action::Up, _finger));
}

Vec2 BotPlayer::OnScreen(Vec2 point, const BotSight& sight) {
    // A finger stays on the glass.
    return Vec2(std::clamp(point.x, 0.0f, sight.screenSize.x - 1), std::clamp(point.y, 0.0f, sight.screenSize.y - 1));
}

// Never overshoots: 30 pixels away with a step of 20, the finger goes two thirds of the way and
// lands exactly on the next call.
void BotPlayer::MoveTowards(Vec2 target, float maxStep) {
    const float distance = Distance(_finger, target);
    if (distance <= maxStep || distance <= 0) {
        _finger = target;
        return;
    }
    _finger += (target - _finger) * (maxStep / distance);
}

}  // namespace QuiverApp
