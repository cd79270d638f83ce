#include "game/GameFeedback.h"

#include "framework/extensions/vibrations/Vibration.h"
#include "framework/sound/SoundManager.h"
#include "game/CommonData.h"
#include "game/FeelSettings.h"
#include "game/SceneManager.h"
#include "game/SoundManager.h"

namespace Project::GameFeedback {
namespace {

using Orvik::Extensions::Vibrations::Vibration;

constexpr SoundId AllEffects[] = {SoundId::Tap,      SoundId::Catch,       SoundId::Shot,  SoundId::Throw,
                                  SoundId::EnemyHit, SoundId::PlayerCrash, SoundId::Clear, SoundId::Lose};

// Tools and test rigs that play a stage without the game's start-up have no sound system: they
// stay quiet rather than report each sound as missing.
bool HasSound() { return Orvik::SoundManager::Instance() != nullptr; }

bool IsVibrationOn() {
    const Project::SceneManager* scenes = Project::SceneManager::Instance();
    const CommonData* data = scenes ? scenes->CommonData() : nullptr;
    return data && data->IsVibrationOn();
}

}  // namespace

void PlaySe(SoundId id) {
    if (!FeelSettings::Current().sounds || !HasSound()) return;
    SoundManager::Instance()->PlaySe(id);
}

void PreloadAll() {
    if (!FeelSettings::Current().sounds || !HasSound()) return;
    for (const SoundId id : AllEffects) SoundManager::Instance()->PreloadSe(id);
}

void StartMatchMusic() {
    if (!FeelSettings::Current().music || !HasSound()) return;
    SoundManager::Instance()->PlayBgm(MATCH_BGM_ID);
}

void StopMatchMusic() {
    if (SoundManager::Instance()->BgmId() == MATCH_BGM_ID) SoundManager::Instance()->StopBgm(true);
}

void Vibrate(Buzz buzz) {
    if (!FeelSettings::Current().vibration || !IsVibrationOn()) return;
    // Short is the service's 50 ms; Medium its 500 ms, which a hit should feel like.
    Vibration::Vibrate(buzz == Buzz::Catch ? Vibration::Type::Short : Vibration::Type::Medium);
}

}  // namespace Project::GameFeedback
