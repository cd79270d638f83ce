#pragma once
// The remote-configuration extension slot of the analytics SDK: empty.

#include "framework/extensions/analytics_sdk_wrapper/AnalyticsExtensionController.h"

namespace Orvik::Extensions::AnalyticsSdkWrapper {

// Remote configuration; no behaviour yet.
class RemoteConfigController : public AnalyticsExtensionController {};

}  // namespace Orvik::Extensions::AnalyticsSdkWrapper
