#include "game/ingame/StageLabel.h"

#include <fmt/format.h>

#include "game/CommonData.h"
#include "game/SceneManager.h"
#include "game/ingame/StageDataLoader.h"
#include "platform/resources/ComponentType.h"
#include "platform/ui/Text.h"

namespace Project {

void StageLabel::Describe(Platform::ComponentType<StageLabel>& type) { type.Field("text", &StageLabel::_text); }

std::string StageLabel::Caption(int stageId, const StageDataLoader* table) {
    const StageData* row = table ? table->Get(stageId) : nullptr;
    // U+00B7, the middle dot, in UTF-8.
    if (row && !row->name.empty()) return fmt::format("Stage {} \xC2\xB7 {}", stageId, row->name);
    return fmt::format("Stage {}", stageId);
}

void StageLabel::Show(int stageId, const StageDataLoader* table) {
    _shownStageId = stageId;
    if (Platform::Text* text = _text.Get()) text->SetText(Caption(stageId, table));
}

void StageLabel::OnCreate() { ShowPlayDataStage(); }

void StageLabel::OnFrame() { ShowPlayDataStage(); }

void StageLabel::ShowPlayDataStage() {
    const SceneManager* manager = SceneManager::Instance();
    const CommonData* data = manager ? manager->CommonData() : nullptr;
    // Without play data (a template looked at alone) the label keeps the template's text.
    if (!data || data->StageId() == _shownStageId) return;
    Show(data->StageId(), data->StageDataLoader());
}

}  // namespace Project
