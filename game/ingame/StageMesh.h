#pragma once
// The component on the root of a stage template. It knows the player and every enemy of the
// stage, the highest group id, and runs each group-wise operation over the enemies of a group.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Platform {
template <class T>
class ComponentType;
}  // namespace Platform

namespace Project {

class Enemy;
class Player;

class StageMesh : public Platform::Component {
public:
    // The resource path format of the stage templates; "{0:D3}" is the zero-padded number.
    static constexpr const char* PATH_FORMAT = "Ingame/StageMesh/StageMesh_{0:D3}";

    // The component has no template fields.
    static void Describe(Platform::ComponentType<StageMesh>& type);

    // Keeps the player, collects every active Enemy of the stage (hierarchy order) and
    // initialises each, raising MaxGroupId to its group.
    void Initialize(Player* player);
    // Hands the time scale to the player's counter arrows, then to every enemy.
    void SetTimeScale(float timeScale);

    // Group-wise operations: each acts on the enemies whose GroupId() is groupId, in order.
    // Starts each enemy's draw.
    void PlayEnemiesArrowMotion(int groupId);
    // False as soon as one enemy's search line still meets the player; true otherwise (also for
    // a group without enemies).
    bool CheckDodgeCompleted(int groupId) const;
    // Removes each enemy's search line.
    void RemoveLine(int groupId);
    // Destroys each enemy's shot arrow (and its line).
    void RemoveEnemyShootArrows(int groupId);
    // On a loss: each enemy's shot arrow stops where it pierced the player and stays lodged in
    // the player's body (the player owns it from now on); the lines are removed.
    void LodgeEnemyShootArrowsIn(int groupId, Player& player);
    // One counter arrow from the player at each enemy.
    void ShootFromPlayerToAllEnemies(int groupId);
    // How many enemies of the group still have their shot arrow out.
    int CountEnemyShootArrows(int groupId) const;
    // Beats each enemy.
    void BeatEnemies(int groupId);

    // The largest group id among the enemies; 0 before Initialize or without enemies.
    int MaxGroupId() const { return _maxGroupId; }
    // Every enemy Initialize collected, in hierarchy order.
    const std::vector<Platform::Handle<Enemy>>& AllEnemies() const { return _allEnemies; }
    // The player given to Initialize.
    Player* GetPlayer() const;

private:
    Platform::Handle<Player> _player;
    std::vector<Platform::Handle<Enemy>> _allEnemies;
    int _maxGroupId = 0;
};

}  // namespace Project
