#pragma once
// Initialises the social-network SDK and reports every app activation to it: once at start-up
// (after the initialisation) and once on every return from the background. Placed in a scene as
// content; once created it survives every scene change.

#include "platform/core/Component.h"
#include "platform/device/SocialSdk.h"

namespace Orvik::Extensions::SocialSdkWrapper {

class SocialSdkController : public Platform::Component {
protected:
    // Keeps its object across scene changes, then initialises or reports the activation.
    void OnCreate() override;
    // On the return to the foreground, initialises or reports the activation; a pause does nothing.
    void OnAppPause(bool isPause) override;

private:
    // The activation at once when the SDK is initialised, else after its initialisation.
    static void InitOrActivate();
    // The one completion callback of every instance, made on first need; it holds no state.
    static const Platform::SocialSdk::InitCallback& InitCallback();
};

}  // namespace Orvik::Extensions::SocialSdkWrapper
