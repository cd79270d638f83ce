#pragma once
// A UI button: a tap that goes down and comes up over it (through the event dispatcher's input
// module) clicks it. A click runs, in order, the listeners written in the asset file (each a
// target component and a UI action name, see UiActions) and then the listeners code added.
// RemoveAllListeners forgets only the code-added ones, so a screen that re-arms its button with
// a new callback keeps the file's wiring. The button is hit through a ray-cast target graphic
// on its object or below it (usually an Image on the same object).
//
// File fields: interactable (bool), onClick (list of { "target": "path#Type", "method": "Name" }).

#include <vector>

#include "platform/core/Callback.h"
#include "platform/core/Component.h"
#include "platform/ui/ButtonListener.h"

namespace Platform {

template <class T>
class ComponentType;

class Button : public Component {
public:
    // Registers the file fields.
    static void Describe(ComponentType<Button>& type);

    // A button that is not interactable still catches taps (so nothing behind it gets them)
    // but does not click.
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }

    // Adds a code listener run after those already there; an empty callback is ignored.
    void AddListener(Callback callback);
    // Removes every code-added listener; the file's listeners stay.
    void RemoveAllListeners();
    // Number of code-added listeners.
    std::size_t ListenerCount() const { return _listeners.size(); }
    // The listeners from the asset file, in order.
    const std::vector<ButtonListener>& FileListeners() const { return _onClick; }

    // Clicks as a completed tap does: when interactable, enabled and on an active object, runs
    // the file's listeners, then the code listeners present when the click began.
    void Click();

private:
    bool _interactable = true;
    std::vector<ButtonListener> _onClick;
    std::vector<Callback> _listeners;
};

}  // namespace Platform
