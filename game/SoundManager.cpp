/*
 * Passes the game's sound requests to the framework's sound manager after consulting the player's
 * switch. Effects are handed back to the caller and not tracked, while the one music track is held
 * in _bgm with its id in _bgmId. Those two can differ: an id may be set with no track behind it.
 */
#include "game/SoundManager.h"

#include "framework/sound/SoundManager.h"
#include "game/CommonData.h"
#include "game/GameEvents.h"
#include "game/SceneManager.h"
#include "platform/core/Log.h"

namespace Project {
namespace {

// The framework manager lives on "Root"; before start-up has built it nothing can play.
Orvik::SoundManager* Framework(const char* operation) {
    Orvik::SoundManager* manager = Orvik::SoundManager::Instance();
    if (!manager) Platform::Log::Errorf("{}: the framework sound manager is not set up; nothing plays", operation);
    return manager;
}

}  // namespace

SoundManager* SoundManager::Instance() {
    static SoundManager instance;
    return &instance;
}

bool SoundManager::IsSoundOn() const {
    if (_isSoundOn) return _isSoundOn();
    const Project::SceneManager* scenes = Project::SceneManager::Instance();
    const Project::CommonData* playData = scenes ? scenes->CommonData() : nullptr;
    return !playData || playData->IsSoundOn();
}

void SoundManager::PreloadSe(SoundId id) {
    if (Orvik::SoundManager* manager = Framework("PreloadSe"))
        manager->Preload(static_cast<int>(SoundCategory::Se), static_cast<int>(id));
}

std::shared_ptr<Orvik::Sound> SoundManager::PlaySe(SoundId id, bool loop, float pitch) {
    // Tested before the framework lookup, so a muted game logs no error when that manager is
    // absent.
    if (!IsSoundOn()) return std::make_shared<Orvik::Sound>(nullptr);
    Orvik::SoundManager* manager = Framework("PlaySe");
    if (!manager) return nullptr;
    std::shared_ptr<Orvik::Sound> sound = manager->PlaySound(static_cast<int>(SoundCategory::Se), static_cast<int>(id),
                                                             loop, SE_VOLUME_DEFAULT, pitch, 0.0f);
    if (sound) GameEvents::SoundPlayed("Se", static_cast<int>(id));
    return sound;
}

void SoundManager::PlayBgm(int id) {
    // An id whose start failed also returns here; StopBgm, which sets the id back to -1, or a
    // different id in between allows another try.
    if (id == _bgmId) return;
    if (_bgm) {
        _bgm->Stop(0.0f);
        _bgm.reset();
    }
    _bgmId = -1;
    if (Orvik::SoundManager* manager = Framework("PlayBgm"))
        _bgm =
            manager->PlaySound(static_cast<int>(SoundCategory::Bgm), id, true, BGM_VOLUME_DEFAULT, 1.0f, BGM_FADE_TIME);
    // Kept even when nothing started, so asking for the same track again does nothing.
    _bgmId = id;
    if (!_bgm) return;
    // The track is started even when muted, then held, so that PauseBgm(false) can bring it in
    // later without a new PlayBgm.
    if (!IsSoundOn())
        _bgm->Pause();
    else
        GameEvents::SoundPlayed("Bgm", id);
}

void SoundManager::StopBgm(bool playFade) {
    if (_bgm) {
        _bgm->Stop(playFade ? BGM_FADE_TIME : 0.0f);
        _bgm.reset();
    }
    _bgmId = -1;
}

// The sound switch is not consulted here, so whoever continues the music decides whether it may be
// heard.
void SoundManager::PauseBgm(bool isPause) {
    if (!_bgm) return;
    if (isPause)
        _bgm->Pause();
    else
        _bgm->Unpause();
}

}  // namespace Project
