#pragma once
// A stored action with no arguments and no result: button clicks, fade completion, the throw's
// release. An empty Callback means "no action"; callers test it before calling.

#include <functional>

namespace Platform {

// A callable taking nothing and returning nothing; empty when no action is set.
using Callback = std::function<void()>;

}  // namespace Platform
