#include "game/ingame/StageMesh.h"

#include <algorithm>

#include "game/ingame/ArrowPool.h"
#include "game/ingame/Enemy.h"
#include "game/ingame/Player.h"
#include "platform/core/SceneObject.h"
#include "platform/resources/ComponentType.h"

namespace Project {

namespace {

// Arrows a stage keeps ready per enemy (its shot, the catch of it, the player's answer) and
// beyond them, so play takes them from the pool instead of copying the template.
constexpr std::size_t ArrowsPerEnemy = 3;
constexpr std::size_t SpareArrows = 2;

}  // namespace

Player* StageMesh::GetPlayer() const { return _player.Get(); }

void StageMesh::Describe(Platform::ComponentType<StageMesh>& /*type*/) {}

void StageMesh::Initialize(Player* player) {
    _player = player;
    std::vector<Enemy*> enemies;
    GetSceneObject().GetComponentsInChildren(enemies);
    _allEnemies.assign(enemies.begin(), enemies.end());
    for (Enemy* enemy : enemies) {
        enemy->Initialize();
        _maxGroupId = std::max(_maxGroupId, enemy->GroupId());
    }
    // Each enemy's shot, an arrow caught for each and the player's answers: made now, while the
    // stage loads, rather than in play.
    ArrowPool::Fill(GetSceneObject().GetScene(), ArrowsPerEnemy * enemies.size() + SpareArrows);
}

void StageMesh::SetTimeScale(float timeScale) {
    if (_player) _player->SetTimeScale(timeScale);
    for (const auto& enemy : _allEnemies)
        if (enemy) enemy->SetTimeScale(timeScale);
}

void StageMesh::PlayEnemiesArrowMotion(int groupId) {
    for (const auto& enemy : _allEnemies)
        if (enemy && enemy->GroupId() == groupId) enemy->PlayArrowMotion();
}

bool StageMesh::CheckDodgeCompleted(int groupId) const {
    for (const auto& enemy : _allEnemies)
        if (enemy && enemy->GroupId() == groupId && enemy->CheckSearchLineHits()) return false;
    return true;
}

void StageMesh::RemoveLine(int groupId) {
    for (const auto& enemy : _allEnemies)
        if (enemy && enemy->GroupId() == groupId) enemy->RemoveLine();
}

void StageMesh::RemoveEnemyShootArrows(int groupId) {
    for (const auto& enemy : _allEnemies)
        if (enemy && enemy->GroupId() == groupId) enemy->RemoveShootArrow();
}

void StageMesh::ShootFromPlayerToAllEnemies(int groupId) {
    Player* player = _player.Get();
    if (!player) return;
    for (const auto& enemy : _allEnemies)
        if (enemy && enemy->GroupId() == groupId) player->ExecShoot(*enemy);
}

void StageMesh::LodgeEnemyShootArrowsIn(int groupId, Player& player) {
    for (const auto& enemy : _allEnemies)
        if (enemy && enemy->GroupId() == groupId)
            if (Arrow* arrow = enemy->DetachShootArrowInPlayer()) player.LodgeArrow(*arrow);
}

int StageMesh::CountEnemyShootArrows(int groupId) const {
    int count = 0;
    for (const auto& enemy : _allEnemies)
        if (enemy && enemy->GroupId() == groupId) count += enemy->CountShootArrow();
    return count;
}

void StageMesh::BeatEnemies(int groupId) {
    for (const auto& enemy : _allEnemies)
        if (enemy && enemy->GroupId() == groupId) enemy->Beat();
}

}  // namespace Project
