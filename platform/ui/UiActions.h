#pragma once
// The click actions that button listeners written in asset files may run. A component type
// registers its handlers once, by name, usually from its Describe so that registering the type
// registers them too:
//   UiActions::Register("OnClickNext", &HomeView::OnClickNext);
// A button's file entry then names the target and the action:
//   "onClick": [ { "target": "Home#HomeView", "method": "OnClickNext" } ]
// Registering the same name for the same type again replaces the handler.

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "platform/core/Component.h"

namespace Platform {

class UiActions {
public:
    // Makes method callable by name on components of type T (and types derived from it).
    template <class T>
    static void Register(const std::string& name, void (T::*method)()) {
        static_assert(std::is_base_of_v<Component, T>, "UI actions run on components");
        Add(name, std::type_index(typeid(T)), &IsA<T>,
            [method](Component& target) { (static_cast<T&>(target).*method)(); });
    }

    // True when some type has an action of that name.
    static bool Has(std::string_view name);
    // True when target's type (or a base of it) has an action of that name.
    static bool Fits(const Component& target, std::string_view name);
    // Runs the action of that name on target: the one registered for its exact type, else the
    // first registered for a base. False, running nothing, when none fits.
    static bool Invoke(Component& target, std::string_view name);

private:
    using Call = std::function<void(Component&)>;
    template <class T>
    static bool IsA(const Component& component) {
        return dynamic_cast<const T*>(&component) != nullptr;
    }
    static void Add(const std::string& name, std::type_index type, bool (*isA)(const Component&), Call call);
};

}  // namespace Platform
