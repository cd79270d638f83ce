/*
 * Sends start-up and each return to the foreground through one decision: report the activation at
 * once if the SDK is initialised, otherwise initialise it and report from the completion callback.
 */
#include "framework/extensions/social_sdk_wrapper/SocialSdkController.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace Orvik::Extensions::SocialSdkWrapper {

void SocialSdkController::OnCreate() {
    Platform::World::Current().KeepAcrossScenes(GetSceneObject());
    InitOrActivate();
}

void SocialSdkController::OnAppPause(bool isPause) {
    if (!isPause) InitOrActivate();
}

void SocialSdkController::InitOrActivate() {
    Platform::SocialSdk& sdk = Platform::SocialSdk::Current();
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
        return;
    }
    // The outcome of the initialisation is not looked at: the activation is logged either way.
    sdk.Init(InitCallback());
}

const Platform::SocialSdk::InitCallback& SocialSdkController::InitCallback() {
    // Captures nothing and asks for the current SDK when it runs, so it does not depend on the
    // controller that passed it still existing.
    static const Platform::SocialSdk::InitCallback callback = [] { Platform::SocialSdk::Current().ActivateApp(); };
    return callback;
}

}  // namespace Orvik::Extensions::SocialSdkWrapper
