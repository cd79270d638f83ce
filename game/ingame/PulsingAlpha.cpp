/*
 * Swings a graphic's alpha along a cosine between its starting value and a fraction of it. The
 * starting alpha is read once at creation and each frame computes from that copy, so the result
 * never feeds back into itself.
 */
#include "game/ingame/PulsingAlpha.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/resources/ComponentType.h"
#include "platform/ui/Graphic.h"

namespace Project {

void PulsingAlpha::Describe(Platform::ComponentType<PulsingAlpha>& type) {
    type.Field("graphic", &PulsingAlpha::_graphic)
        .Field("period", &PulsingAlpha::_period)
        .Field("minAlpha", &PulsingAlpha::_minAlpha);
}

float PulsingAlpha::Share(float time, float period, float minAlpha) {
    // Written as a negation so that a NaN period also ends here, before the division.
    if (!(period > 0)) return 1;
    constexpr float TwoPi = 6.2831853f;
    // With period 1.6 and minAlpha 0.45, time 0.4 gives wave 0.5 and a share of 0.725.
    const float wave = 0.5f + 0.5f * std::cos(TwoPi * std::fmod(time, period) / period);
    return minAlpha + (1 - minAlpha) * wave;
}

void PulsingAlpha::OnCreate() {
    if (_minAlpha < 0 || _minAlpha > 1) {
        Platform::Log::Errorf("PulsingAlpha on '{}': minAlpha {} is outside 0..1; clamped", GetSceneObject().Name(),
                              _minAlpha);
        _minAlpha = std::clamp(_minAlpha, 0.0f, 1.0f);
    }
    if (const Platform::Graphic* graphic = _graphic.Get()) _baseAlpha = graphic->Color().a;
}

void PulsingAlpha::OnFrame() {
    Platform::Graphic* graphic = _graphic.Get();
    if (!graphic) return;
    _time += Platform::Time::DeltaTime();
    // Keeps _time small, so adding a short frame to it loses no precision over a long wait.
    if (_period > 0 && _time >= _period) _time = std::fmod(_time, _period);
    Platform::Rgba color = graphic->Color();
    color.a = _baseAlpha * Share(_time, _period, _minAlpha);
    graphic->SetColor(color);
}

}  // namespace Project
