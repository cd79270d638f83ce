/*
 * Runs one fade at a time from a countdown: Show and Hide set the direction, the timer and the
 * callback, and OnFrame turns the remaining time into opacity. Starting a fade replaces one still
 * running, whose callback is then never called. Without an image the timer and callback still run,
 * so code waiting on a fade goes on.
 */
#include "game/Transition.h"

#include "platform/core/Clock.h"
#include "platform/resources/ComponentType.h"
#include "platform/ui/Image.h"

namespace Project {

void Transition::Describe(Platform::ComponentType<Transition>& type) { type.Field("image", &Transition::_image); }

void Transition::Show(Callback onFinishedCallback) {
    _isShow = true;
    _timer = FADE_TIME;
    _onFinishedCallback = std::move(onFinishedCallback);
    if (Platform::Image* image = _image.Get()) {
        image->SetEnabled(true);
        SetAlpha(0);
    }
}

bool Transition::IsCovering() const {
    const Platform::Image* image = _image.Get();
    return image && image->IsActiveAndEnabled();
}

void Transition::Hide(Callback onFinishedCallback) {
    _isShow = false;
    _timer = FADE_TIME;
    _onFinishedCallback = std::move(onFinishedCallback);
}

void Transition::OnFrame() {
    if (!(_timer > 0)) return;
    float t = _timer - Platform::Time::DeltaTime();
    if (t <= END_TOLERANCE) t = 0;  // the frames have used up the fade, up to float rounding
    _timer = t;
    // Turns time left into the share done: with 0.15 of 0.2 s left it is 0.25, giving alpha 0.25
    // for Show and 0.75 for Hide.
    const float elapsed = _timer / -FADE_TIME + 1;
    SetAlpha(_isShow ? elapsed : 1 - elapsed);
    if (t > 0) return;
    // Disabling the clear image is what ends IsCovering; after Show it stays enabled to hold the
    // black.
    if (!_isShow)
        if (Platform::Image* image = _image.Get()) image->SetEnabled(false);
    // Called through a copy: the callback may start the next fade, which replaces the stored one.
    if (_onFinishedCallback) {
        Callback callback = _onFinishedCallback;
        callback();
    }
}

void Transition::SetAlpha(float alpha) {
    Platform::Image* image = _image.Get();
    if (!image) return;
    Platform::Rgba color = image->Color();
    color.a = alpha;
    image->SetColor(color);
}

}  // namespace Project
