/*
 * Binds a screen's background button to one callback at a time; the three concrete screens add no
 * fields of their own and take over the base's registration.
 */
#include "game/ingame/ScreenView.h"

#include "platform/resources/ComponentType.h"
#include "platform/ui/Button.h"

namespace Project {

void ScreenView::Describe(Platform::ComponentType<ScreenView>& type) { type.Field("bgButton", &ScreenView::_bgButton); }
void HomeView::Describe(Platform::ComponentType<HomeView>& type) { type.Inherit<ScreenView>(); }
void ClearResultView::Describe(Platform::ComponentType<ClearResultView>& type) { type.Inherit<ScreenView>(); }
void LoseResultView::Describe(Platform::ComponentType<LoseResultView>& type) { type.Inherit<ScreenView>(); }

Platform::Button* ScreenView::BgButton() const { return _bgButton.Get(); }

void ScreenView::Initialize(Platform::Callback onClickNextCallback) {
    Platform::Button* button = _bgButton.Get();
    // When the template has no button the callback is dropped here, and no tap runs it.
    if (!button) return;
    button->RemoveAllListeners();
    if (onClickNextCallback) button->AddListener(std::move(onClickNextCallback));
}

}  // namespace Project
