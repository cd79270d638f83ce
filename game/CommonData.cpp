#include "game/CommonData.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/IntegerText.h"
#include "platform/core/Log.h"
#include "storage/SaveStore.h"
#include "storage/StorageError.h"

namespace Project {
namespace {

// The stored integer, or the default (with an error on the log) when the entry is no number:
// a hand-edited or foreign entry must not stop the game at start-up. The play data is loaded at
// every scene change; reported holds the keys already logged, so one damaged entry is one line.
int StoredIntOr(const char* key, int defaultValue, std::set<std::string>& reported) {
    try {
        const int value = SaveStore::GetInt(key, defaultValue);
        reported.erase(key);  // mended: a later damage is news again
        return value;
    } catch (const Talvo::Engine::StorageError& e) {
        if (reported.insert(key).second)
            Platform::Log::Errorf("play data: {}; using {} instead", e.what(), defaultValue);
        return defaultValue;
    }
}

}  // namespace

CommonData::CommonData() : _stageDataLoader(std::make_unique<Project::StageDataLoader>()) {
    // The loader names the resource and the bad line; the rows read before it are used.
    _stageDataLoader->Load();
}

void CommonData::LoadPlayData() {
    _isSoundOn = StoredIntOr(SAVE_STORE_KEY_IS_SOUND_ON, 1, _reportedDamage) != 0;
    _isVibrationOn = StoredIntOr(SAVE_STORE_KEY_IS_VIBRATION_ON, 1, _reportedDamage) != 0;
    _stageId = StoredIntOr(SAVE_STORE_KEY_STAGE_ID, 1, _reportedDamage);
    _isTutorialDone = StoredIntOr(SAVE_STORE_KEY_TUTORIAL_DONE, 0, _reportedDamage) != 0;
    if (_stageId < 1) {
        // Stage numbers start at 1; the game never saves a lower one, a hand edit or a damaged
        // file can. Played (and saved at the next clear) as stage 1; said once per run.
        if (!_reportedLowStage)
            Platform::Log::Warningf("play data: the stored \"{}\" {} is below 1; playing stage 1",
                                    SAVE_STORE_KEY_STAGE_ID, _stageId);
        _reportedLowStage = true;
        _stageId = 1;
    }
}

void CommonData::SavePlayData() {
    SaveStore::SetInt(SAVE_STORE_KEY_IS_SOUND_ON, _isSoundOn ? 1 : 0);
    SaveStore::SetInt(SAVE_STORE_KEY_IS_VIBRATION_ON, _isVibrationOn ? 1 : 0);
    SaveStore::SetInt(SAVE_STORE_KEY_STAGE_ID, _stageId);
    SaveStore::SetInt(SAVE_STORE_KEY_TUTORIAL_DONE, _isTutorialDone ? 1 : 0);
    try {
        SaveStore::Save();
    } catch (const Talvo::Engine::StorageError& e) {
        Platform::Log::Errorf("play data not saved (the next save tries again): {}", e.what());
    }
}

std::vector<int> CommonData::GetSaveStoreCsv(const std::string& key, const std::vector<int>& defaultValue) {
    const std::optional<std::string> text = SaveStore::GetString(key, std::nullopt);
    if (!text) return defaultValue;
    std::vector<int> list;
    std::string_view rest = *text;
    for (;;) {
        const std::size_t comma = rest.find(',');
        const std::optional<int> item = Platform::ParseInteger(rest.substr(0, comma));
        if (!item) return defaultValue;
        list.push_back(*item);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return list;
}

void CommonData::SetSaveStoreCsv(const std::string& key, const std::vector<int>& list) {
    std::string text;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i != 0) text += ',';
        text += std::to_string(list[i]);
    }
    SaveStore::SetString(key, text);
}

}  // namespace Project
