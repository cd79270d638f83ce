#pragma once
// The rules that make a stage template playable, checked on the template as the game loads it:
//   - it loads and its root carries StageMesh;
//   - it has enemies, their groups run 1..N without gaps and every group has an enemy that can
//     shoot (a Character beside its Enemy);
//   - every enemy has its search line, and its aim meets the player's line-target plane within
//     AIM_TOLERANCE of the player's centre (the player at the origin facing +z);
//   - the shot delays of a group differ by less than DELAY_SPREAD_LIMIT;
//   - enemies stand on the player's +z side and do not overlap;
//   - the stage table's group and enemy counts match the template.
// Each problem is one line: "<file>: <object>: <what is wrong>".

#include <string>
#include <vector>

#include "tools/stage-check/StageTable.h"

namespace StageCheck {

// How far from the player's centre an aim may meet the player's plane, in metres.
constexpr float AIM_TOLERANCE = 1.5f;
// The catch window opens 0.6 s after a group's first arrow: a later shot cannot be caught.
constexpr float DELAY_SPREAD_LIMIT = 0.5f;
// Closest two enemies may stand, in metres across the ground (a mannequin is 0.5 m wide).
constexpr float ENEMY_SPACING = 0.8f;
// Enemies whose feet differ by more than this in height (one on a lookout) cannot overlap.
constexpr float ENEMY_HEIGHT = 1.8f;

struct StageReport {
    int stageId = 0;
    std::string file;  // the template's file
    int groups = 0;    // the highest group id found
    int enemies = 0;   // active enemies found
    std::vector<std::string> problems;
    bool Passed() const { return problems.empty(); }
};

class StageChecker {
public:
    // table: the stage table, or null when it could not be read (each stage then reports it).
    explicit StageChecker(const StageTable* table) : _table(table) {}
    // Loads "Ingame/StageMesh/StageMesh_{id:D3}" through the game's loaders and checks it. Needs
    // the game's component types registered and a current World with an active scene.
    StageReport Check(int stageId) const;

private:
    const StageTable* _table;
};

}  // namespace StageCheck
