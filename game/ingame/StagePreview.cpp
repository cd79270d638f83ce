/*
 * Builds a player and one stage under its own object on the first frame, then applies the time
 * scale and optionally starts a group's shots. The player comes first because the stage takes it
 * as an argument; if either template fails, an error is logged and the later steps are skipped.
 */
#include "game/ingame/StagePreview.h"

#include "framework/helpers/ResourcePathFormat.h"
#include "game/ingame/IngameRule.h"
#include "game/ingame/Player.h"
#include "game/ingame/StageMesh.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/resources/ComponentType.h"
#include "platform/resources/Resources.h"

namespace Project {

void StagePreview::Describe(Platform::ComponentType<StagePreview>& type) {
    type.Field("stageId", &StagePreview::_stageId)
        .Field("shootGroup", &StagePreview::_shootGroup)
        .Field("timeScale", &StagePreview::_timeScale);
}

void StagePreview::OnFirstFrame() {
    Platform::SceneObject* playerObject =
        Platform::Resources::Instantiate("Ingame/Character/Player", &GetSceneObject());
    Player* player = playerObject ? playerObject->GetComponent<Player>() : nullptr;
    if (!player) {
        Platform::Log::Error(
            "stage preview: the player template 'Ingame/Character/Player' is missing or has no Player");
        return;
    }
    player->Initialize();
    const std::string path = Orvik::FormatResourcePath(StageMesh::PATH_FORMAT, IngameRule::CalcStageMeshId(_stageId));
    Platform::SceneObject* stageObject = Platform::Resources::Instantiate(path, &GetSceneObject());
    StageMesh* stage = stageObject ? stageObject->GetComponent<StageMesh>() : nullptr;
    if (!stage) {
        Platform::Log::Errorf("stage preview: the stage template '{}' is missing or has no StageMesh", path);
        return;
    }
    stage->Initialize(player);
    // Has to follow Initialize, which fills the enemy list and player handle this call walks;
    // earlier it would reach nobody.
    stage->SetTimeScale(_timeScale);
    // Zero and negative values mean no shots, so only groups from 1 up can be started here.
    if (_shootGroup > 0) stage->PlayEnemiesArrowMotion(_shootGroup);
}

}  // namespace Project
