#include "platform/device/SocialSdk.h"

#include "platform/core/EventLog.h"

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
    EventLog::Record("socialSdkIsInitialized", {{"result", _initialized}});
    return _initialized;
}

void EventLogSocialSdk::Init(InitCallback onInitComplete) {
    EventLog::Record("socialSdkInit");
    _initialized = true;
    if (onInitComplete) onInitComplete();
}

void EventLogSocialSdk::ActivateApp() { EventLog::Record("socialSdkActivateApp"); }

}  // namespace Platform
