#include "game/ingame/TeachingHint.h"

#include <algorithm>

#include "framework/helpers/ObjectExtensionMethods.h"
#include "platform/core/Clock.h"
#include "platform/core/SceneObject.h"
#include "platform/resources/ComponentType.h"
#include "platform/ui/Image.h"

namespace Project {
namespace {

// Share 0..1 of the way from a to b at t, eased in and out.
float Ease(float t, float a, float b) {
    const float x = std::clamp((t - a) / (b - a), 0.0f, 1.0f);
    return x * x * (3 - 2 * x);
}

void SetAlpha(Platform::Image* image, float alpha) {
    if (!image) return;
    Platform::Rgba color = image->Color();
    color.a = alpha;
    image->SetColor(color);
}

}  // namespace

void TeachingHint::Describe(Platform::ComponentType<TeachingHint>& type) {
    type.Field("finger", &TeachingHint::_finger).Field("ghostRing", &TeachingHint::_ghostRing);
}

TeachingHint::Pose TeachingHint::PoseAt(float t) {
    // 0 - 0.3 s the finger comes in over the ring; 0.3 - 0.45 it presses; 0.45 - 1.25 it drags
    // the ring to the arrow; it rests there and fades out by the end of the cycle.
    Pose pose;
    pose.along = Ease(t, 0.45f, 1.25f);
    pose.press = Ease(t, 0.3f, 0.45f) * (1 - Ease(t, 1.35f, 1.5f));
    pose.alpha = Ease(t, 0.0f, 0.3f) * (1 - Ease(t, 1.5f, CYCLE_TIME));
    return pose;
}

void TeachingHint::Show(Platform::Vec2 from, Platform::Vec2 to) {
    _time = 0;
    SetPath(from, to);
    Orvik::SetActiveSafe(GetSceneObject(), true);
    Apply();
}

void TeachingHint::SetPath(Platform::Vec2 from, Platform::Vec2 to) {
    _from = from;
    _to = to;
}

void TeachingHint::Hide() { Orvik::SetActiveSafe(GetSceneObject(), false); }

bool TeachingHint::IsShown() const { return GetSceneObject().ActiveInHierarchy(); }

void TeachingHint::OnFrame() {
    _time += Platform::Time::DeltaTime();
    while (_time >= CYCLE_TIME) _time -= CYCLE_TIME;
    Apply();
}

void TeachingHint::Apply() {
    const Pose pose = PoseAt(_time);
    const Platform::Vec2 at = _from + (_to - _from) * pose.along;
    if (Platform::Image* finger = _finger.Get()) {
        finger->GetTransform().SetLocalPosition({at.x, at.y, 0});
        const float scale = 1 - 0.15f * pose.press;
        finger->GetTransform().SetLocalScale({scale, scale, 1});
        SetAlpha(finger, pose.alpha);
    }
    if (Platform::Image* ring = _ghostRing.Get()) {
        // The ghost shows only once it is held: it is the ring being dragged.
        ring->GetTransform().SetLocalPosition({at.x, at.y, 0});
        SetAlpha(ring, 0.6f * pose.press * pose.alpha);
    }
}

}  // namespace Project
