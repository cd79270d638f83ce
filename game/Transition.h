#pragma once
// The black fader of scene changes: a full-screen image whose opacity ramps up (Show) or down
// (Hide) over FADE_TIME seconds of game time, calling back when done.

#include "platform/core/Callback.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Platform {
class Image;
template <class T>
class ComponentType;
}  // namespace Platform

namespace Project {

using Platform::Callback;

class Transition : public Platform::Component {
public:
    // Starts a fade to black; the image shows at once, fully clear.
    void Show(Callback onFinishedCallback);
    // Starts a fade from black back to clear; the image changes from the next frame on.
    void Hide(Callback onFinishedCallback);

    // True while the black image is drawn: through either fade and while black is held. What lies
    // behind it cannot be seen yet (the bot waits for this to end before a screen counts as shown).
    bool IsCovering() const;

    // Registers the template's fields.
    static void Describe(Platform::ComponentType<Transition>& type);

protected:
    void OnFrame() override;

private:
    static constexpr float FADE_TIME = 0.2f;
    // What a float timer may keep after its frames have added up to FADE_TIME: twelve frames of
    // 1/60 s leave about 1e-8 s, and without this margin the fade would last a thirteenth frame.
    static constexpr float END_TOLERANCE = 1e-6f;

    void SetAlpha(float alpha);

    Platform::Handle<Platform::Image> _image;
    bool _isShow = false;
    float _timer = 0;
    Callback _onFinishedCallback;
};

}  // namespace Project
