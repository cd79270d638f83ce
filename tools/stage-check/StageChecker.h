#pragma once
// The rules that make a stage playable, each the rule the game plays by, from the same constants
// and code (game/ingame):
//   - the template loads and its root carries StageMesh (else the game shows the lose screen);
//   - it has enemies, their groups run 1..N without gaps and every group has an enemy that can
//     shoot, a Character beside its Enemy (else the game waits for that group's arrows forever);
//     an enemy of group 0 or below never plays;
//   - a negative shootDelay is refused (the game shoots at once, as for 0);
//   - a group's arrows are all out before its catch window opens, which is
//     IngameRule::SLOW_MOTION_START_TIME_FROM_ARROW_SHOOT after its first release (else a player
//     who catches the arrows already out ends the catch and the late arrow flies on uncaught);
//   - each arrow, flying as Enemy::ShootArrow sends it (straight on from 1.2 above the feet along
//     the aim), crosses the player's plane z = 0 within AIM_TOLERANCE of the player's centre;
//   - enemies stand on the player's +z side, do not overlap, and each stands on ground (a
//     BoxCollider of the stage under its feet; else, beaten, it falls forever);
//   - with the dodge window on (IngameRule::DODGE_CONTROL_ENABLED), every enemy has its search
//     line, which the dodge reads;
//   - the stage table's group and enemy counts match the template the game plays for the stage.
// Each problem is one line: "<file>: <object>: <what is wrong>", naming a field at most once.

#include <string>
#include <vector>

#include "tools/stage-check/StageTable.h"

namespace StageCheck {

// How far from the player's centre an arrow may cross the player's plane, in metres.
constexpr float AIM_TOLERANCE = 1.5f;
// Closest two enemies may stand, in metres across the ground (a mannequin is 0.5 m wide).
constexpr float ENEMY_SPACING = 0.8f;
// Enemies whose feet differ by more than this in height (one on a lookout) cannot overlap.
constexpr float ENEMY_HEIGHT = 1.8f;
// How far above an enemy's feet the top of its ground may be, in metres (it stands on it).
constexpr float GROUND_TOLERANCE = 0.05f;

struct StageReport {
    int stageId = 0;
    int templateId = 0;  // the stage template the game plays for stageId
    std::string file;    // the template's file
    int groups = 0;      // the highest group id found
    int enemies = 0;     // active enemies found
    std::vector<std::string> problems;
    bool Passed() const { return problems.empty(); }
};

class StageChecker {
public:
    // table: the stage table, or null when it could not be read (each stage then reports it).
    explicit StageChecker(const StageTable* table) : _table(table) {}
    // Loads the template the game plays for stageId, "Ingame/StageMesh/StageMesh_{id:D3}" with the
    // id folded as IngameRule::CalcStageMeshId folds it, through the game's loaders, and checks
    // it against the rules above and the table's row stageId. Needs the game's component types
    // registered and a current World with an active scene. The one entry of every check (the
    // command line and the fuzzer).
    StageReport Check(int stageId) const;

private:
    const StageTable* _table;
};

}  // namespace StageCheck
