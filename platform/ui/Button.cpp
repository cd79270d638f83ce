#include "platform/ui/Button.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/resources/ComponentType.h"
#include "platform/ui/ButtonListenerCodec.h"
#include "platform/ui/UiActions.h"

namespace Platform {

void Button::Describe(ComponentType<Button>& type) {
    type.Field("interactable", &Button::_interactable).Field("onClick", &Button::_onClick);
}

void Button::AddListener(Callback callback) {
    if (callback) _listeners.push_back(std::move(callback));
}

void Button::RemoveAllListeners() { _listeners.clear(); }

void Button::Click() {
    if (!_interactable || !IsActiveAndEnabled()) return;
    for (std::size_t i = 0; i < _onClick.size(); ++i) {
        const ButtonListener& listener = _onClick[i];
        Component* target = listener.target.Get();
        if (!target) {
            Log::Warningf("button '{}': the target of click listener {} ('{}') is gone", GetSceneObject().Name(), i,
                          listener.method);
            continue;
        }
        if (!UiActions::Invoke(*target, listener.method))
            Log::Errorf("button '{}': no UI action '{}' fits the target of click listener {}", GetSceneObject().Name(),
                        listener.method, i);
    }
    // A listener may re-arm this button (remove all, add another) while it runs: run a copy, so
    // the running callable stays alive and the new one waits for the next click.
    const std::vector<Callback> listeners = _listeners;
    for (const Callback& listener : listeners) listener();
}

}  // namespace Platform
