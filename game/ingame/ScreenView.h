#pragma once
// A screen of the in-game canvas made of content laid out in the template and one full-screen
// background button: a tap anywhere runs the callback the in-game scene gave when it showed the
// screen. HomeView, ClearResultView and LoseResultView are such screens.

#include "platform/core/Callback.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/resources/ComponentType.h"
#include "platform/ui/Button.h"

namespace Project {

class ScreenView : public Platform::Component {
public:
    // Removes every click action code gave the button before, then adds this one (when given)
    // as the only one: showing a screen twice never makes one tap run two callbacks, and an empty
    // callback leaves the tap without an action. The template's own listeners stay.
    void Initialize(Platform::Callback onClickNextCallback);

    // The background button; null when the template gives none.
    Platform::Button* BgButton() const { return _bgButton.Get(); }

protected:
    // Registers the field every screen has ("bgButton").
    template <class T>
    static void DescribeScreen(Platform::ComponentType<T>& type) {
        type.Field("bgButton", &ScreenView::_bgButton);
    }

private:
    Platform::Handle<Platform::Button> _bgButton;
};

// The home screen: the game's title, the stage to play and "Tap to start".
class HomeView : public ScreenView {
public:
    static void Describe(Platform::ComponentType<HomeView>& type) { DescribeScreen(type); }
};

// The clear result: the stage cleared, tap for the next one.
class ClearResultView : public ScreenView {
public:
    static void Describe(Platform::ComponentType<ClearResultView>& type) { DescribeScreen(type); }
};

// The lose result: the arrow got through, tap to retry the stage.
class LoseResultView : public ScreenView {
public:
    static void Describe(Platform::ComponentType<LoseResultView>& type) { DescribeScreen(type); }
};

}  // namespace Project
