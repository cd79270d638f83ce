#pragma once
// The slot of the analytics SDK: no behaviour yet.

#include "platform/core/Component.h"

namespace Orvik::Extensions::AnalyticsSdkWrapper {

// Abstract base of the analytics SDK's component.
class AnalyticsSdkController : public Platform::Component {
public:
    ~AnalyticsSdkController() override = 0;
};

inline AnalyticsSdkController::~AnalyticsSdkController() = default;

}  // namespace Orvik::Extensions::AnalyticsSdkWrapper
