/*
 * Sweeps a bar sideways along a cosine curve, advancing a phase by each frame's time and leaving
 * the bar's y as it was.
 */
#include "game/LoadingIndicator.h"

#include <cmath>

#include "platform/core/Clock.h"
#include "platform/core/Math.h"
#include "platform/resources/ComponentType.h"
#include "platform/ui/RectTransform.h"

namespace Project {

void LoadingIndicator::Describe(Platform::ComponentType<LoadingIndicator>& type) {
    type.Field("bar", &LoadingIndicator::_bar)
        .Field("travel", &LoadingIndicator::_travel)
        .Field("period", &LoadingIndicator::_period);
}

void LoadingIndicator::OnFrame() {
    Platform::RectTransform* bar = _bar.Get();
    if (!bar || _period <= 0) return;
    // The phase counts sweeps, and fmod wraps it below 1 so that it cannot grow and lose
    // precision. With a period of 1.2, a frame of 0.3 s adds 0.25, which takes x from -_travel to
    // 0.
    _phase = std::fmod(_phase + Platform::Time::DeltaTime() / _period, 1.0f);
    // A smooth back-and-forth: the bar slows at each end like a pendulum.
    const float x = -std::cos(_phase * 2.0f * Platform::Pi) * _travel;
    bar->SetAnchoredPosition({x, bar->AnchoredPosition().y});
}

}  // namespace Project
