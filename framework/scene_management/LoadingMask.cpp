/*
 * Default show and hide bodies, so an overlay without animation still gives an awaitable task.
 */
#include "framework/scene_management/LoadingMask.h"

namespace Orvik {

Platform::FrameTask LoadingMask::OnShow() { co_await Platform::NextFrame{}; }

Platform::FrameTask LoadingMask::OnHide() { co_await Platform::NextFrame{}; }

}  // namespace Orvik
