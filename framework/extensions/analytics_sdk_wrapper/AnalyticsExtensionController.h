#pragma once
// The base of the analytics SDK's extension slots: no behaviour yet.

namespace Orvik::Extensions::AnalyticsSdkWrapper {

// Abstract base of the analytics extensions.
class AnalyticsExtensionController {
public:
    virtual ~AnalyticsExtensionController() = 0;
};

inline AnalyticsExtensionController::~AnalyticsExtensionController() = default;

}  // namespace Orvik::Extensions::AnalyticsSdkWrapper
