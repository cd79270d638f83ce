#pragma once
// The play data every scene shares: the sound and vibration switches, the stage to play next,
// the black fader of the scene transitions and the stage table. One instance per run, made by
// the game's scene manager; the switches and the stage id live in the store as integers.

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/ingame/StageDataLoader.h"
#include "platform/core/Object.h"

namespace Project {

class Transition;

class CommonData {
public:
    // Sound on, vibration off, stage 0, no fader; reads the stage table. A table that is
    // missing or has a malformed row is logged (by the loader) and play goes on with the rows
    // read before the fault.
    CommonData();

    // Sound effects and music allowed.
    bool IsSoundOn() const { return _isSoundOn; }
    void SetIsSoundOn(bool isSoundOn) { _isSoundOn = isSoundOn; }
    // Vibration allowed; kept and saved, read by nothing else.
    bool IsVibrationOn() const { return _isVibrationOn; }
    void SetIsVibrationOn(bool isVibrationOn) { _isVibrationOn = isVibrationOn; }
    // The player has caught an arrow at least once, so the drag needs no more teaching; saved.
    bool IsTutorialDone() const { return _isTutorialDone; }
    void SetIsTutorialDone(bool isTutorialDone) { _isTutorialDone = isTutorialDone; }
    // The last match was lost without a single catch: the next one teaches the drag again. Kept
    // for the run only, never saved.
    bool ShouldTeachAgain() const { return _shouldTeachAgain; }
    void SetShouldTeachAgain(bool shouldTeachAgain) { _shouldTeachAgain = shouldTeachAgain; }
    // The stage to play; stage ids start at 1.
    int StageId() const { return _stageId; }
    void SetStageId(int stageId) { _stageId = stageId; }
    // The black fader under "Root"; empty until the scene manager sets it, or once it is gone.
    Platform::Handle<Project::Transition> Transition() const { return _transition; }
    void SetTransition(Platform::Handle<Project::Transition> transition) { _transition = std::move(transition); }
    // The stage table; never null unless a null one is set.
    Project::StageDataLoader* StageDataLoader() const { return _stageDataLoader.get(); }
    void SetStageDataLoader(std::unique_ptr<Project::StageDataLoader> stageDataLoader) {
        _stageDataLoader = std::move(stageDataLoader);
    }

    // Reads the switches, the stage id and the teaching flag from the store (the first use of the store in a run
    // also loads its file). A stored value that is not a number is logged and read as its
    // default, so a damaged entry never stops the game. A stored stage below 1 reads as 1, with
    // one warning.
    void LoadPlayData();
    // Puts the switches (1 or 0), the stage id and the teaching flag (1 or 0) into the store and writes the file at
    // once. A file that cannot be written is logged, not thrown: the store stays marked changed and the next save (a
    // later clear, or the application's pause) tries again.
    void SavePlayData();

private:
    // Tests reach the two list helpers through this.
    friend struct CommonDataCsvAccess;

    static constexpr const char* SAVE_STORE_KEY_IS_SOUND_ON = "isSoundOn";
    static constexpr const char* SAVE_STORE_KEY_IS_VIBRATION_ON = "isVibrationOn";
    static constexpr const char* SAVE_STORE_KEY_STAGE_ID = "stageId";
    static constexpr const char* SAVE_STORE_KEY_TUTORIAL_DONE = "tutorialDone";

    // The integer list stored as comma-separated text under key; defaultValue when there is
    // none or any piece is no decimal integer.
    static std::vector<int> GetSaveStoreCsv(const std::string& key, const std::vector<int>& defaultValue);
    // Stores the list as its decimal texts joined with "," (the empty text for an empty list).
    static void SetSaveStoreCsv(const std::string& key, const std::vector<int>& list);

    bool _isSoundOn = true;
    bool _isVibrationOn = false;
    int _stageId = 0;
    bool _isTutorialDone = false;
    bool _shouldTeachAgain = false;
    // Keys whose damaged entry was already logged (see LoadPlayData).
    std::set<std::string> _reportedDamage;
    // Whether a stored stage below 1 was already logged.
    bool _reportedLowStage = false;
    Platform::Handle<Project::Transition> _transition;
    std::unique_ptr<Project::StageDataLoader> _stageDataLoader;
};

}  // namespace Project
