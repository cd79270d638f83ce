#include "game/ingame/StagePreview.h"

#include <vector>

#include "framework/helpers/ResourcePathFormat.h"
#include "game/ingame/Character.h"
#include "game/ingame/IngameRule.h"
#include "game/ingame/Player.h"
#include "game/ingame/StageMesh.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/RigidBody.h"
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
    stage->SetTimeScale(_timeScale);
    if (_shootGroup > 0) stage->PlayEnemiesArrowMotion(_shootGroup);
}

void PoseHold::Describe(Platform::ComponentType<PoseHold>& type) {
    type.Field("target", &PoseHold::_target)
        .Field("trigger", &PoseHold::_trigger)
        .Field("time", &PoseHold::_time)
        .Field("weapons", &PoseHold::_weapons);
}

void PoseHold::OnFirstFrame() {
    Platform::SceneObject* target = _target.Get();
    if (!target) return;
    std::vector<Platform::RigidBody*> bodies;
    target->GetComponentsInChildren(bodies);
    for (Platform::RigidBody* body : bodies) {
        body->SetUseGravity(false);
        body->SetIsKinematic(true);
    }
    if (auto* character = target->GetComponent<Character>()) {
        if (_weapons == "hands") character->EquipBowAndArrow();
        if (_weapons == "back") character->EquipBowToBack();
    }
    if (auto* animator = target->GetComponentInChildren<Platform::Animator>(); animator && !_trigger.empty())
        animator->SetTrigger(_trigger);
}

void PoseHold::OnFrame() {
    auto* animator = _target ? _target->GetComponentInChildren<Platform::Animator>() : nullptr;
    if (_held || !animator) return;
    if (animator->CurrentStateName() == _trigger && !animator->IsInTransition() && animator->StateTime() >= _time) {
        animator->SetSpeed(0);
        _held = true;
    }
}

}  // namespace Project
