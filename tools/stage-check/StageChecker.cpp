/*
 * Loads a stage's template, builds its objects, and reports as lines of text what would make the
 * stage unplayable or unfair. A template that does not load or cannot be placed ends the check at
 * once; after that, each problem is noted and the check goes on, so one run shows them together.
 * Facts are first gathered enemy by enemy, then compared between pairs and within groups, and the
 * resulting counts are held against the stage table. The built objects are discarded on the way
 * out, and the report keeps only numbers and text.
 */
#include "tools/stage-check/StageChecker.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>

#include "framework/helpers/ResourcePathFormat.h"
#include "game/ingame/Character.h"
#include "game/ingame/Enemy.h"
#include "game/ingame/IngameRule.h"
#include "game/ingame/StageMesh.h"
#include "platform/core/ObjectConstruction.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/resources/AssetFile.h"
#include "platform/resources/Resources.h"
#include "tools/stage-check/LoadProblem.h"

namespace StageCheck {

namespace {

using Platform::Vec3;

// What the later pair and group checks need of an enemy, copied out so they work on plain values.
struct EnemyFacts {
    std::string name;
    int group = 0;
    float delay = 0;  // as the game waits it: a negative delay is none
    Vec3 position{0};
    bool shoots = false;
};

// Where an enemy's arrow crosses the player's plane z = 0, or none when it flies away from it.
// The arrow flies as Enemy::ShootArrow sends it: from 1.2 above the feet, straight along the aim
// and on at the same speed, whether its 20 m aim line reaches the plane or not.
std::optional<Vec3> ArrowOnPlayerPlane(const Project::Enemy& enemy) {
    const Platform::Transform& t = enemy.GetTransform();
    const Vec3 src = t.Position() + Vec3(0, Project::IngameRule::CHARACTER_CENTER_HEIGHT, 0);
    const Vec3 d = Project::Enemy::AimDirection(t.Rotation(), enemy.AimRotation());
    // A direction with d.z of 0 or more runs along the plane or away from it, and refusing 0 also
    // keeps the division below valid. A start at or behind the plane has nothing left to cross.
    if (d.z >= 0 || src.z <= 0) return std::nullopt;
    // Scales d so that z comes to 0; its length cancels out. From (0, 1.2, 10) along (0.1, 0, -1)
    // the factor is 10, and the arrow crosses at (1, 1.2, 0).
    return src + d * (-src.z / d.z);
}

// The world box of a box collider (its corners through its object's transform).
void WorldBounds(const Platform::BoxCollider& box, Vec3& low, Vec3& high) {
    const Platform::Transform& t = box.GetTransform();
    // Starts inside out, so the first corner replaces both limits.
    low = Vec3(std::numeric_limits<float>::max());
    high = Vec3(std::numeric_limits<float>::lowest());
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of corner picks a side on one axis: corner 5 (binary 101) is +x, -y, +z, which
        // for a box of size (4, 1, 2) centred on 0 is (2, -0.5, 1).
        const Vec3 sign((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f);
        const Vec3 world = t.TransformPoint(box.Center() + box.Size() * sign);
        low = glm::min(low, world);
        high = glm::max(high, world);
    }
}

// True when a solid box collider of the stage, not part of an enemy, lies under the feet.
bool StandsOnGround(const std::vector<Platform::BoxCollider*>& ground, const Vec3& feet) {
    for (const Platform::BoxCollider* box : ground) {
        Vec3 low, high;
        WorldBounds(*box, low, high);
        // The feet must be within the box's footprint, edges included, and its top no higher than
        // the feet plus the tolerance. How far below the top lies does not matter, since a beaten
        // enemy would still land on it; a deck overhead does not count.
        if (feet.x >= low.x && feet.x <= high.x && feet.z >= low.z && feet.z <= high.z &&
            high.y <= feet.y + GROUND_TOLERANCE)
            return true;
    }
    return false;
}

// The stage's own box colliders: its ground, decks and walls, not the enemies' bodies.
std::vector<Platform::BoxCollider*> GroundColliders(Platform::SceneObject& root) {
    std::vector<Platform::BoxCollider*> boxes, ground;
    root.GetComponentsInChildren(boxes);
    for (Platform::BoxCollider* box : boxes) {
        if (box->IsTrigger()) continue;
        bool ofEnemy = false;
        // Climbs from the collider's own object through its parents, because an enemy's body
        // collider may sit on a child of the object that holds the Enemy.
        for (const Platform::Transform* at = &box->GetTransform(); at && !ofEnemy; at = at->Parent())
            ofEnemy = at->GetSceneObject().GetComponent<Project::Enemy>() != nullptr;
        if (!ofEnemy) ground.push_back(box);
    }
    return ground;
}

// The stage file's text, to place a load error in it; empty when the file cannot be read (the
// load error already says why), and never a wait on a FIFO at its path.
std::string ReadText(const std::string& path) {
    std::string text, ignored;
    if (!Platform::AssetFile::ReadText(path, text, ignored)) return {};
    return text;
}

}  // namespace

// Problems are listed in the order the checks run. The returned report is complete only when the
// template could be placed; otherwise its counts were not filled in from the stage.
StageReport StageChecker::Check(int stageId) const {
    StageReport report;
    report.stageId = stageId;
    report.templateId = Project::IngameRule::CalcStageMeshId(stageId);
    const std::string path = Orvik::FormatResourcePath(Project::StageMesh::PATH_FORMAT, report.templateId);
    report.file = Platform::Resources::AssetRoot() + "/resources/" + path + ".json";
    // Prefixes each line with report.file, so that must be set before the first call.
    const auto problem = [&](const std::string& object, const std::string& what) {
        report.problems.push_back(fmt::format("{}: {}: {}", report.file, object, what));
    };
    const std::string stageName = std::filesystem::path(path).filename().string();

    Platform::SceneObject* root = nullptr;
    {
        std::string error;
        const auto source = Platform::Resources::LoadTemplate(path, error);
        if (!source) {
            // A missing template comes back with no error text; a text means that loading it
            // failed, and DescribeLoadError then turns it into an object and a field.
            if (error.empty()) {
                problem(stageName, fmt::format("there is no stage template '{}'", path));
            } else {
                const LoadProblem described = DescribeLoadError(error, ReadText(report.file), stageName);
                problem(described.object, described.what);
            }
            return report;
        }
        root = Platform::Resources::Instantiate(*source, nullptr, error);
        if (!root) {
            const LoadProblem described = DescribeLoadError(error, ReadText(report.file), stageName);
            problem(described.object, "cannot be placed: " + described.what);
            return report;
        }
    }
    // Discards the objects on every later return and on an exception. It is declared only once
    // root is known not to be null, as the destructor dereferences it. The collider and enemy
    // pointers gathered below point into this tree and must not be kept beyond it.
    struct Cleanup {
        Platform::SceneObject* root;
        ~Cleanup() { Platform::ObjectConstruction(Platform::World::Current()).Discard(*root); }
    } cleanup{root};

    if (!root->GetComponent<Project::StageMesh>())
        problem(root->Name(), "the root has no StageMesh component, so the game cannot play it");

    const std::vector<Platform::BoxCollider*> ground = GroundColliders(*root);
    if (ground.empty())
        problem(root->Name(), "has no ground: no BoxCollider in the stage, so the beaten enemies fall forever");
    // Enemies are looked up through the whole tree, so they may be nested at any depth.
    std::vector<Project::Enemy*> enemies;
    root->GetComponentsInChildren(enemies);
    std::vector<EnemyFacts> facts;
    for (const Project::Enemy* enemy : enemies) {
        EnemyFacts f;
        f.name = enemy->GetSceneObject().Name();
        f.group = enemy->GroupId();
        // The game waits only a positive delay (Enemy::PlayArrowMotion).
        f.delay = std::max(0.0f, enemy->ShootDelay());
        f.position = enemy->GetTransform().Position();
        f.shoots = enemy->GetSceneObject().GetComponent<Project::Character>() != nullptr;
        if (!f.shoots) problem(f.name, "has no Character beside its Enemy, so it cannot shoot");
        if (f.group < 1)
            problem(f.name, fmt::format("groupId: {} is below 1: groups play from 1 up, so it never shoots", f.group));
        // Tests the raw delay, because f.delay has already been raised to 0 and would hide a
        // negative one.
        if (enemy->ShootDelay() < 0)
            problem(f.name, fmt::format("shootDelay: {:.2f} is below 0: the game shoots at once, as for 0",
                                        enemy->ShootDelay()));
        if (Project::IngameRule::DODGE_CONTROL_ENABLED && !enemy->GetLineRenderer())
            problem(f.name,
                    "lineRenderer: none: the dodge window reads the search line, so its group could never "
                    "count as dodged");
        // One chain, so an enemy gets at most one of these three problems: an enemy behind the
        // player is not also blamed for its aim. Past this test the start is in front of the
        // plane, so no hit means that the aim itself does not head towards it.
        if (f.position.z <= 0) {
            problem(f.name, fmt::format("position: z = {:.2f}: enemies stand on the player's +z side, where the "
                                        "catch view looks; an arrow from behind cannot be caught",
                                        f.position.z));
        } else if (const std::optional<Vec3> hit = ArrowOnPlayerPlane(*enemy); !hit) {
            problem(f.name, fmt::format("aimRotation: [{:g}, {:g}] sends its arrow away from the player",
                                        enemy->AimRotation().x, enemy->AimRotation().y));
        } else if (const float miss = glm::length(*hit - Vec3(0, Project::IngameRule::CHARACTER_CENTER_HEIGHT, 0));
                   miss > AIM_TOLERANCE) {
            // The hit lies on z = 0, so the miss is measured in x and y: a hit at [0.3, 1.6]
            // against a centre at 1.2 is 0.3 across and 0.4 up, 0.50 m away.
            problem(f.name, fmt::format("aimRotation: its arrow crosses the player's plane {:.2f} m from the "
                                        "player's centre (at [{:.2f}, {:.2f}]; at most {:g} m)",
                                        miss, hit->x, hit->y, AIM_TOLERANCE));
        }
        // Skipped when the stage has no ground at all, which was reported once above instead of
        // once for each enemy.
        if (!ground.empty() && !StandsOnGround(ground, f.position))
            problem(f.name, fmt::format("stands on no ground at [{:.2f}, {:.2f}, {:.2f}]: no BoxCollider of the "
                                        "stage is under its feet, so beaten it falls forever",
                                        f.position.x, f.position.y, f.position.z));
        // Kept even when problems were found, so the enemy still counts in the totals and the
        // spacing check.
        facts.push_back(f);
    }
    report.enemies = static_cast<int>(facts.size());
    if (facts.empty())
        problem(root->Name(),
                "has no enemies: a stage needs group 1 at least, and the game waits for its arrows forever");

    // Visits each pair once and names the earlier enemy as the one that overlaps.
    for (std::size_t i = 0; i < facts.size(); ++i)
        for (std::size_t j = i + 1; j < facts.size(); ++j) {
            const Vec3 gap = facts[j].position - facts[i].position;
            const float across = glm::length(Platform::Vec2(gap.x, gap.z));
            // Both limits must be undercut, so enemies one above the other on different decks
            // pass. The distance across ignores height: a gap of (0.3, 5, 0.4) is 0.5 m across.
            if (across < ENEMY_SPACING && std::abs(gap.y) < ENEMY_HEIGHT)
                problem(facts[i].name, fmt::format("overlaps {} ({:.2f} m apart; keep at least {:g} m)", facts[j].name,
                                                   across, ENEMY_SPACING));
        }

    // Holds pointers into facts, which must not grow from here on. Enemies with a group below 1
    // stay out, as they were reported above.
    std::map<int, std::vector<const EnemyFacts*>> groups;
    for (const EnemyFacts& f : facts)
        if (f.group >= 1) groups[f.group].push_back(&f);
    // The map is sorted, so its last key is the highest group number, not the count of groups in
    // use. Enemies in groups 1, 1 and 3 give 3, and the loop below then reports group 2 as empty.
    report.groups = groups.empty() ? 0 : groups.rbegin()->first;
    // Every enemy's release comes the same time into its throw, so releases lie as far apart as
    // the delays the game waits.
    constexpr float windowOpens = Project::IngameRule::SLOW_MOTION_START_TIME_FROM_ARROW_SHOOT;
    for (int group = 1; group <= report.groups; ++group) {
        const auto found = groups.find(group);
        if (found == groups.end()) {
            problem(root->Name(), fmt::format("group {} has no enemy (groups run 1 to {} without gaps): the game "
                                              "waits for its arrows forever",
                                              group, report.groups));
            continue;
        }
        const auto& members = found->second;
        if (std::none_of(members.begin(), members.end(), [](const EnemyFacts* f) { return f->shoots; }))
            problem(root->Name(),
                    fmt::format("group {} has no enemy that can shoot: the game waits for its arrows forever", group));
        // A group in the map has at least one member, so there is a minimum to dereference.
        const EnemyFacts* first =
            *std::min_element(members.begin(), members.end(),
                              [](const EnemyFacts* a, const EnemyFacts* b) { return a->delay < b->delay; });
        for (const EnemyFacts* f : members) {
            const float after = f->delay - first->delay;
            // A release exactly when the window opens is already too late. Delays of -1 and 0.4
            // count as 0 and 0.4, so they lie 0.4 s apart, not 1.4.
            if (after < windowOpens) continue;
            problem(f->name,
                    fmt::format("shootDelay: it releases {:.2f} s after {} of the same group {}, {:.2f} s after "
                                "the catch window opens ({:g} s after the group's first release): a player "
                                "who catches the arrows already out ends the catch, and this one flies on "
                                "uncaught",
                                after, first->name, group, after - windowOpens, windowOpens));
        }
    }

    // Compared last, when both counts are final. A missing table or row is a problem of its own,
    // and the counts are compared only when there is a row to compare with.
    if (!_table) {
        problem(root->Name(), "the stage table could not be read, so its counts cannot be compared");
    } else if (const std::optional<StageCounts> row = _table->Find(stageId); !row) {
        problem(root->Name(), fmt::format("the stage table has no row {}", stageId));
    } else if (row->groups != report.groups || row->enemies != report.enemies) {
        problem(root->Name(), fmt::format("the stage table says {} groups and {} enemies for stage {}, the template "
                                          "the game plays for it has {} and {}",
                                          row->groups, row->enemies, stageId, report.groups, report.enemies));
    }
    return report;
}

}  // namespace StageCheck
