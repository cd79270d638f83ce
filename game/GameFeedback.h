#pragma once
// What the player hears and feels as a match goes on: the game's sound effects, its music loop and
// its vibrations, each asked for in one call where the action happens. Every call honours both the
// player's switch (sound, vibration in the play data) and the shipped switch of FeelSettings, so
// a call site never checks either itself.
//
//   GameFeedback::PlaySe(SoundId::Catch);
//   GameFeedback::Vibrate(GameFeedback::Buzz::Catch);

#include "game/SoundId.h"

namespace Project::GameFeedback {

// Plays the effect through the game's sound manager (which holds the sound switch).
void PlaySe(SoundId id);
// Loads every effect's clip now, so the first of each in a match starts without a file read.
void PreloadAll();

// Starts the match's music loop (the current track is not restarted) and stops it with a fade.
void StartMatchMusic();
void StopMatchMusic();

// The two buzzes: a short one for a caught arrow, a strong one for the player being hit.
enum class Buzz { Catch, Hit };
// Vibrates once through the game's vibration service while the player's vibration switch is on.
void Vibrate(Buzz buzz);

}  // namespace Project::GameFeedback
