#pragma once
// The push-messaging extension slot of the analytics SDK: empty.

#include "framework/extensions/analytics_sdk_wrapper/AnalyticsExtensionController.h"

namespace Orvik::Extensions::AnalyticsSdkWrapper {

// Push messaging; no behaviour yet.
class CloudMessagingController : public AnalyticsExtensionController {};

}  // namespace Orvik::Extensions::AnalyticsSdkWrapper
