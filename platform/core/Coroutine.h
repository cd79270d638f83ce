#pragma once
// The one place that picks the coroutine header: the web tool chain's libc++ 13 only has the
// experimental one. Everything else names Platform::Coro.

#if __has_include(<coroutine>) && !defined(QUIVER_EXPERIMENTAL_COROUTINES)
#include <coroutine>
namespace Platform::Coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace Platform::Coro
#else
#include <experimental/coroutine>
namespace Platform::Coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace Platform::Coro
#endif
