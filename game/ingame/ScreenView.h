#pragma once
// A screen of the in-game canvas made of content laid out in the template and one full-screen
// background button: a tap anywhere runs the callback the in-game scene gave when it showed the
// screen. HomeView, ClearResultView and LoseResultView are such screens.

#include "platform/core/Callback.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Platform {
class Button;
template <class T>
class ComponentType;
}  // namespace Platform

namespace Project {

class ScreenView : public Platform::Component {
public:
    // Registers the field every screen has ("bgButton"); the screens inherit it.
    static void Describe(Platform::ComponentType<ScreenView>& type);

    // Removes every click action code gave the button before, then adds this one (when given)
    // as the only one: showing a screen twice never makes one tap run two callbacks, and an empty
    // callback leaves the tap without an action. The template's own listeners stay.
    void Initialize(Platform::Callback onClickNextCallback);

    // The background button; null when the template gives none.
    Platform::Button* BgButton() const;

private:
    Platform::Handle<Platform::Button> _bgButton;
};

// The home screen: the game's title, the stage to play and "Tap to start".
class HomeView : public ScreenView {
public:
    static void Describe(Platform::ComponentType<HomeView>& type);
};

// The clear result: the stage cleared, tap for the next one.
class ClearResultView : public ScreenView {
public:
    static void Describe(Platform::ComponentType<ClearResultView>& type);
};

// The lose result: the arrow got through, tap to retry the stage.
class LoseResultView : public ScreenView {
public:
    static void Describe(Platform::ComponentType<LoseResultView>& type);
};

}  // namespace Project
