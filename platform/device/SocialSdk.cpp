#include "platform/device/SocialSdk.h"

#include "platform/core/PlatformEvents.h"

namespace Platform {
namespace {

SocialSdk*& Override() {
    static SocialSdk* sdk = nullptr;
    return sdk;
}

SocialSdk& StandIn() {
    static EventLogSocialSdk sdk;
    return sdk;
}

}  // namespace

SocialSdk& SocialSdk::Current() { return Override() ? *Override() : StandIn(); }

void SocialSdk::SetCurrent(SocialSdk* sdk) { Override() = sdk; }

bool EventLogSocialSdk::IsInitialized() {
    PlatformEvents::SocialSdkIsInitialized(_initialized);
    return _initialized;
}

void EventLogSocialSdk::Init(InitCallback onInitComplete) {
    PlatformEvents::SocialSdkInit();
    // Set before the callback runs, so a callback that asks IsInitialized gets true.
    _initialized = true;
    if (onInitComplete) onInitComplete();
}

void EventLogSocialSdk::ActivateApp() { PlatformEvents::SocialSdkActivateApp(); }

}  // namespace Platform
