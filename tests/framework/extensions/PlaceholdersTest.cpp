// The extension slots carry no behaviour; what matters is that they stay what the game expects:
// abstract bases where the SDKs will plug in, concrete empty extensions, a class with no instances.

#include <type_traits>

#include "framework/extensions/ad_sdk_wrapper/AdSdkController.h"
#include "framework/extensions/analytics_sdk_wrapper/AnalyticsExtensionController.h"
#include "framework/extensions/analytics_sdk_wrapper/AnalyticsSdkController.h"
#include "framework/extensions/analytics_sdk_wrapper/CloudMessagingController.h"
#include "framework/extensions/analytics_sdk_wrapper/RemoteConfigController.h"
#include "framework/extensions/att/ATT.h"

namespace {

namespace Ad = Orvik::Extensions::AdSdkWrapper;
namespace Analytics = Orvik::Extensions::AnalyticsSdkWrapper;

static_assert(std::is_abstract_v<Ad::AdSdkController> && std::is_base_of_v<Platform::Component, Ad::AdSdkController>);
static_assert(std::is_abstract_v<Analytics::AnalyticsSdkController> &&
              std::is_base_of_v<Platform::Component, Analytics::AnalyticsSdkController>);
static_assert(std::is_abstract_v<Analytics::AnalyticsExtensionController>);
static_assert(std::is_base_of_v<Analytics::AnalyticsExtensionController, Analytics::CloudMessagingController> &&
              !std::is_abstract_v<Analytics::CloudMessagingController>);
static_assert(std::is_base_of_v<Analytics::AnalyticsExtensionController, Analytics::RemoteConfigController> &&
              !std::is_abstract_v<Analytics::RemoteConfigController>);
static_assert(!std::is_default_constructible_v<Orvik::Extensions::ATT::ATT>);

}  // namespace
