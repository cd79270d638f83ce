#pragma once
// The game's front to sound: effects at a fixed volume, one music track at a time with fades,
// and the player's sound switch.

#include <functional>
#include <memory>

#include "framework/sound/Sound.h"
#include "game/SoundCategory.h"
#include "game/SoundId.h"

namespace Project {

class SoundManager {
public:
    // Fade-in of a new music track and fade-out of a stopped one, in seconds.
    static constexpr float BGM_FADE_TIME = 0.75f;
    // Volume of every sound effect.
    static constexpr float SE_VOLUME_DEFAULT = 0.5f;
    // Volume of the music.
    static constexpr float BGM_VOLUME_DEFAULT = 0.35f;

    // Answers whether the player's sound switch is on.
    using SoundOnQuery = std::function<bool()>;

    // The one instance, made on first use and kept for the run.
    static SoundManager* Instance();

    // Reads the player's sound switch from query instead of the play data (tools and tests);
    // an empty query goes back to the play data.
    void SetSoundOnQuery(SoundOnQuery query) { _isSoundOn = std::move(query); }
    // The player's sound switch: the query if one is set, else IsSoundOn of the play data of the
    // game's scene manager, else (before start-up has made the play data) on.
    bool IsSoundOn() const;

    // Loads the effect's clip ahead of its first use.
    void PreloadSe(SoundId id);
    // Plays the effect when sound is on, writing a "soundPlayed" event (null when its clip is missing, the same effect
    // has just started, or the framework manager is not set up); when sound is off, returns an inert sound whose Used
    // is false.
    std::shared_ptr<Orvik::Sound> PlaySe(SoundId id, bool loop = false, float pitch = 1.0f);
    // Switches the music to track id with a fade-in, stopping the previous track at once; the
    // current track is not restarted. With sound off the new track waits paused; a track that
    // starts audible writes a "soundPlayed" event.
    void PlayBgm(int id);
    // Stops the music, fading out over BGM_FADE_TIME when playFade; afterwards any track may start.
    void StopBgm(bool playFade);
    // Holds (true) or continues (false) the current music track, if any.
    void PauseBgm(bool isPause);

    // The current track's id, -1 for none.
    int BgmId() const { return _bgmId; }
    // The current track's handle, or null.
    const std::shared_ptr<Orvik::Sound>& Bgm() const { return _bgm; }

private:
    SoundManager() = default;

    std::shared_ptr<Orvik::Sound> _bgm;
    int _bgmId = -1;
    SoundOnQuery _isSoundOn;
};

}  // namespace Project
