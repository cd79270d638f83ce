/*
 * Keeps one process-wide list of named handlers and picks the one to run on a component. Add fills
 * the list; Fits and Invoke both choose through Find, so they agree on what matches, while Has
 * looks at names alone.
 */
#include "platform/ui/UiActions.h"

#include <deque>

namespace Platform {
namespace {

struct Action {
    std::string name;
    std::type_index type;
    bool (*isA)(const Component&);
    std::function<void(Component&)> call;
};

// A deque: a running action that registers more keeps its own entry in place.
std::deque<Action>& Actions() {
    static std::deque<Action> actions;
    return actions;
}

const Action* Find(const Component& target, std::string_view name) {
    const Action* inherited = nullptr;
    for (const Action& action : Actions()) {
        if (action.name != name) continue;
        if (action.type == std::type_index(typeid(target))) return &action;
        // The earliest registered base wins, not the nearest. The scan goes on because an exact
        // match may follow: with entries for Base, then Derived, a Derived target gets the second.
        if (!inherited && action.isA(target)) inherited = &action;
    }
    return inherited;
}

}  // namespace

void UiActions::Add(const std::string& name, std::type_index type, bool (*isA)(const Component&), Call call) {
    for (Action& action : Actions())
        if (action.name == name && action.type == type) {
            // Replacing in place keeps the entry's position, which decides between bases in Find.
            action.call = std::move(call);
            return;
        }
    Actions().push_back(Action{name, type, isA, std::move(call)});
}

bool UiActions::Has(std::string_view name) {
    for (const Action& action : Actions())
        if (action.name == name) return true;
    return false;
}

bool UiActions::Fits(const Component& target, std::string_view name) { return Find(target, name) != nullptr; }

bool UiActions::Invoke(Component& target, std::string_view name) {
    const Action* action = Find(target, name);
    if (!action) return false;
    action->call(target);
    return true;
}

}  // namespace Platform
