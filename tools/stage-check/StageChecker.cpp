/*
 * Loads one stage template, places it in the current world and tests it against the rules for a
 * playable stage, collecting problems as lines of text in a StageReport. Check copies what it
 * needs from each enemy into EnemyFacts, then judges the enemies in pairs and by group from those
 * copies before comparing totals with the stage table. Loader errors reach the report through
 * FirstError, which holds the log sink only while the template is loaded and placed.
 */
#include "tools/stage-check/StageChecker.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>

#include "framework/helpers/ResourcePathFormat.h"
#include "game/ingame/Character.h"
#include "game/ingame/Enemy.h"
#include "game/ingame/IngameRule.h"
#include "game/ingame/StageMesh.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectConstruction.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/resources/Resources.h"

namespace StageCheck {

namespace {

using Platform::Vec3;

// Keeps the first error the loaders log while alive, and silences the rest.
class FirstError {
public:
    // The initializer of _previous installs a sink that writes _text, so _text has to be declared
    // first. The lambda captures this, so the object must stay where it was built until the
    // destructor restores the old sink.
    FirstError()
        : _previous(Platform::Log::SetSink([this](Platform::LogLevel level, std::string_view text) {
              if (level == Platform::LogLevel::Error && _text.empty()) _text = text;
          })) {}
    ~FirstError() { Platform::Log::SetSink(_previous); }
    const std::string& Text() const { return _text; }

private:
    std::string _text;
    Platform::Log::Sink _previous;
};

struct EnemyFacts {
    std::string name;
    int group = 0;
    float delay = 0;
    Vec3 position{0};
    bool shoots = false;
};

// Where the enemy's aim line meets the plane z = 0, or none when it never does within its length.
std::optional<Vec3> AimOnPlayerPlane(const Project::Enemy& enemy) {
    const Platform::Transform& t = enemy.GetTransform();
    const Vec3 src = t.Position() + Vec3(0, Project::IngameRule::CHARACTER_CENTER_HEIGHT, 0);
    const Vec3 d = Project::Enemy::AimDirection(t.Rotation(), enemy.AimRotation());
    // An aim with d.z at or above 0 never comes nearer the plane, and ruling it out also keeps the
    // division from meeting zero. With src.z = 6 and d.z = -0.5, along is 12, and 6 + 12 * -0.5
    // lands on z = 0.
    if (d.z >= 0 || src.z <= 0) return std::nullopt;
    const float along = -src.z / d.z;
    if (along > Project::Enemy::LINE_LENGTH) return std::nullopt;
    return src + d * along;
}

}  // namespace

// Returns early only when the template does not load or cannot be placed; later problems are added
// and the checks go on, so one run lists them together.
StageReport StageChecker::Check(int stageId) const {
    StageReport report;
    report.stageId = stageId;
    const std::string path = Orvik::FormatResourcePath(Project::StageMesh::PATH_FORMAT, stageId);
    report.file = Platform::Resources::AssetRoot() + "/resources/" + path + ".json";
    const auto problem = [&](const std::string& object, const std::string& what) {
        report.problems.push_back(fmt::format("{}: {}: {}", report.file, object, what));
    };
    const std::string stageName = std::filesystem::path(path).filename().string();

    Platform::SceneObject* root = nullptr;
    {
        // The enclosing braces give the log back to the previous sink before the rules are
        // checked; both early returns do so too.
        FirstError error;
        const auto source = Platform::Resources::LoadTemplate(path);
        if (!source) {
            problem(stageName, error.Text().empty() ? fmt::format("there is no stage template '{}'", path)
                                                    : "does not load: " + error.Text());
            return report;
        }
        root = Platform::Resources::Instantiate(*source);
        if (!root) {
            problem(stageName, "cannot be placed: " + error.Text());
            return report;
        }
    }
    // Declared after the null check because the destructor dereferences root. It discards the
    // placed stage on leaving Check, and the report keeps only copied text and numbers.
    struct Cleanup {
        Platform::SceneObject* root;
        ~Cleanup() { Platform::ObjectConstruction(Platform::World::Current()).Discard(*root); }
    } cleanup{root};

    if (!root->GetComponent<Project::StageMesh>())
        problem(root->Name(), "the root has no StageMesh component, so the game cannot play it");

    std::vector<Project::Enemy*> enemies;
    root->GetComponentsInChildren(enemies);
    std::vector<EnemyFacts> facts;
    for (const Project::Enemy* enemy : enemies) {
        EnemyFacts f;
        f.name = enemy->GetSceneObject().Name();
        f.group = enemy->GroupId();
        f.delay = enemy->ShootDelay();
        f.position = enemy->GetTransform().Position();
        f.shoots = enemy->GetSceneObject().GetComponent<Project::Character>() != nullptr;
        if (!f.shoots) problem(f.name, "has no Character beside its Enemy, so it cannot shoot");
        if (f.group < 1) problem(f.name, fmt::format("group id {} is below 1", f.group));
        if (!enemy->GetLineRenderer())
            problem(f.name, "has no search line (Enemy lineRenderer): its group could never count as dodged");
        // One chain, so an enemy gets at most one of these three problems, and hit is dereferenced
        // only once it is known to hold a value. A hit 0.6 m across and 0.8 m above the centre
        // misses by 1.0 m and passes; 1.2 m and 1.6 m give 2.0 m and are reported.
        if (f.position.z <= 0)
            problem(f.name, fmt::format("stands at z = {:.2f}: enemies stand on the player's +z side", f.position.z));
        else if (const std::optional<Vec3> hit = AimOnPlayerPlane(*enemy); !hit)
            problem(f.name, fmt::format("its aim [{:g}, {:g}] never reaches the player's plane", enemy->AimRotation().x,
                                        enemy->AimRotation().y));
        else if (const float miss = glm::length(*hit - Vec3(0, Project::IngameRule::CHARACTER_CENTER_HEIGHT, 0));
                 miss > AIM_TOLERANCE)
            problem(f.name, fmt::format("its aim meets the player's plane {:.2f} m from the player's centre "
                                        "(at [{:.2f}, {:.2f}]; at most {:g} m)",
                                        miss, hit->x, hit->y, AIM_TOLERANCE));
        facts.push_back(f);
    }
    report.enemies = static_cast<int>(facts.size());
    if (facts.empty()) problem(root->Name(), "has no enemies: a stage needs group 1 at least");

    for (std::size_t i = 0; i < facts.size(); ++i)
        for (std::size_t j = i + 1; j < facts.size(); ++j) {
            const Vec3 gap = facts[j].position - facts[i].position;
            // Height is left out here: a gap of (0.3, 0, 0.4) is 0.5 m and overlaps, but not with
            // 2 m between them in height.
            const float across = glm::length(Platform::Vec2(gap.x, gap.z));
            if (across < ENEMY_SPACING && std::abs(gap.y) < ENEMY_HEIGHT)
                problem(facts[i].name, fmt::format("overlaps {} ({:.2f} m apart; keep at least {:g} m)", facts[j].name,
                                                   across, ENEMY_SPACING));
        }

    // Holds pointers into facts, which must not grow from here on.
    std::map<int, std::vector<const EnemyFacts*>> groups;
    for (const EnemyFacts& f : facts)
        if (f.group >= 1) groups[f.group].push_back(&f);
    // The highest id, not the number of distinct ids: groups 1 and 3 give 3, so the loop reaches 2
    // and reports the gap.
    report.groups = groups.empty() ? 0 : groups.rbegin()->first;
    for (int group = 1; group <= report.groups; ++group) {
        const auto found = groups.find(group);
        if (found == groups.end()) {
            problem(root->Name(),
                    fmt::format("group {} has no enemy (groups run 1 to {} without gaps)", group, report.groups));
            continue;
        }
        const auto& members = found->second;
        if (std::none_of(members.begin(), members.end(), [](const EnemyFacts* f) { return f->shoots; }))
            problem(root->Name(), fmt::format("group {} has no enemy that can shoot", group));
        // A group in the map has at least one member, so both iterators are valid. Delays of 0.1,
        // 0.3 and 0.7 s spread 0.6 s and are reported; a lone enemy spreads 0.
        const auto [first, last] =
            std::minmax_element(members.begin(), members.end(),
                                [](const EnemyFacts* a, const EnemyFacts* b) { return a->delay < b->delay; });
        if ((*last)->delay - (*first)->delay >= DELAY_SPREAD_LIMIT)
            problem((*last)->name,
                    fmt::format("shoots {:.2f} s after {} of the same group {}; keep a group's delays less than {:g} s "
                                "apart, or its arrow comes after the catch window opens",
                                (*last)->delay - (*first)->delay, (*first)->name, group, DELAY_SPREAD_LIMIT));
    }

    // A null table is itself a problem, so no stage passes without one.
    if (!_table) {
        problem(root->Name(), "the stage table could not be read, so its counts cannot be compared");
    } else if (const std::optional<StageCounts> row = _table->Find(stageId); !row) {
        problem(root->Name(), fmt::format("the stage table has no row {}", stageId));
    } else if (row->groups != report.groups || row->enemies != report.enemies) {
        problem(root->Name(), fmt::format("the stage table says {} groups and {} enemies, the template has {} and {}",
                                          row->groups, row->enemies, report.groups, report.enemies));
    }
    return report;
}

}  // namespace StageCheck
