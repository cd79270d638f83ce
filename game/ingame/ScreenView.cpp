#include "game/ingame/ScreenView.h"

#include "platform/ui/Button.h"

namespace Project {

void ScreenView::Initialize(Platform::Callback onClickNextCallback) {
    Platform::Button* button = _bgButton.Get();
    if (!button) return;
    button->RemoveAllListeners();
    if (onClickNextCallback) button->AddListener(std::move(onClickNextCallback));
}

}  // namespace Project
