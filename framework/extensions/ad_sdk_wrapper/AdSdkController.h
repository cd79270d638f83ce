#pragma once
// The slot of the advertising SDK: no behaviour yet.

#include "platform/core/Component.h"

namespace Orvik::Extensions::AdSdkWrapper {

// Abstract base of the advertising SDK's component.
class AdSdkController : public Platform::Component {
public:
    ~AdSdkController() override = 0;
};

inline AdSdkController::~AdSdkController() = default;

}  // namespace Orvik::Extensions::AdSdkWrapper
