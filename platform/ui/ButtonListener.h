#pragma once
// A click listener written in an asset file: a target component and the name of one of its
// UI actions (see UiActions). In a file: { "target": "path/to/object#Type", "method": "Name" }.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Platform {

struct ButtonListener {
    // The component the action runs on; empty once it is destroyed.
    Handle<Component> target;
    // The action's registered name.
    std::string method;
};

}  // namespace Platform
