/*
 * Builds a stage caption and writes it to a text element. On creation the label pulls the stage
 * number and table from the scene manager's play data; Show can also be called directly with other
 * values.
 */
#include "game/ingame/StageLabel.h"

#include <fmt/format.h>

#include "game/CommonData.h"
#include "game/SceneManager.h"
#include "game/ingame/StageDataLoader.h"
#include "platform/resources/ComponentType.h"
#include "platform/ui/Text.h"

namespace Project {

void StageLabel::Describe(Platform::ComponentType<StageLabel>& type) {
    type.Field("text", &StageLabel::_text)
        .Field("style", &StageLabel::_style, {{"StageName", Style::StageName}, {"Cleared", Style::Cleared}});
}

std::string StageLabel::Caption(int stageId, const StageDataLoader* table, Style style) {
    // Decided before the table is touched, so this style works with a null table.
    if (style == Style::Cleared) return fmt::format("Stage {} cleared", stageId);
    // Only the name comes from the wrapped row: with rows 1 to 3, stage 5 prints "Stage 5" with
    // row 2's name.
    const StageData* row = table ? table->Get(stageId) : nullptr;
    // "\xC2\xB7" is U+00B7, the middle dot, in UTF-8.
    if (row && !row->name.empty()) return fmt::format("Stage {} \xC2\xB7 {}", stageId, row->name);
    return fmt::format("Stage {}", stageId);
}

void StageLabel::Show(int stageId, const StageDataLoader* table) {
    if (Platform::Text* text = _text.Get()) text->SetText(Caption(stageId, table, _style));
}

void StageLabel::OnCreate() {
    const SceneManager* manager = SceneManager::Instance();
    const CommonData* data = manager ? manager->CommonData() : nullptr;
    if (data) Show(data->StageId(), data->StageDataLoader());
}

}  // namespace Project
