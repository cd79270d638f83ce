// The arrow pool: an arrow taken back from it is, in everything the game can see, a fresh copy of
// the template, and one put away is out of sight and out of reach of old handles at once.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/ingame/Arrow.h"
#include "game/ingame/ArrowPool.h"
#include "game/ingame/LayerId.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RendererGroup.h"
#include "tests/game/ingame/ActorTestSupport.h"

namespace {

using namespace ActorTest;
using Platform::Vec3;
using Project::Arrow;
using Project::ArrowPool;

// Checks the arrow pool by turning the state of a reused arrow and of a fresh copy into text and
// comparing the two, so a failed check prints both states. Arrows come from the character's
// CreateArrow and go back through ArrowPool::Give, while KeptCount tells how many a scene's pool
// holds. Handles taken before an arrow is given back show whether old references are cut off, and
// raw pointers show whether the same arrow returns. The last test covers an arrow whose hierarchy
// has changed, which the pool must refuse.
std::string Text(const Vec3& v) { return fmt::format("({}, {}, {})", v.x, v.y, v.z); }
std::string Text(const Platform::Quat& q) { return fmt::format("({}, {}, {}, {})", q.w, q.x, q.y, q.z); }

// Every object of the arrow in hierarchy order: name, flags, layer, local pose, and the enabled
// flag of each component.
void DescribeObjects(const Platform::SceneObject& object, std::string& out) {
    const Platform::Transform& t = object.GetTransform();
    // Poses are local, so a child's line depends on its own offset and not on where the arrow is
    // in the world.
    out += fmt::format("{} active {} layer {} at {} {} {} components", object.Name(), object.ActiveSelf(),
                       object.Layer(), Text(t.LocalPosition()), Text(t.LocalRotation()), Text(t.LocalScale()));
    // A component adds only its enabled flag, in component order: two components with the second
    // disabled give " on off".
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) out += object.ComponentAt(i).Enabled() ? " on" : " off";
    out += "\n";
    // Children follow their parent depth first, so an added, missing or reordered child changes
    // the text too.
    for (std::size_t i = 0; i < object.ChildCount(); ++i) DescribeObjects(object.Child(i), out);
}

class ArrowPoolTest : public PlayerFixture {
protected:
    ArrowPoolTest() {
        holder = Platform::SceneObject::Create("Holder");
        // Away from the origin, so the local and world positions of an arrow under the holder
        // differ.
        holder->GetTransform().SetLocalPosition({0, 1, 2});
    }

    // What must be as a fresh copy has it, read off an arrow just made by the character.
    struct Check {
        // Printed with a failed comparison to tell which property differs.
        const char* what;
        // Gives the property as text, so values of different types go through one comparison.
        std::function<std::string(Arrow&)> read;
    };
    // Some of the readers use the fixture's character and holder through captured references, so
    // the list must not outlive the fixture.
    std::vector<Check> Checks() {
        return {
            {"flying", [](Arrow& a) { return fmt::format("{}", a.IsShooted()); }},
            {"velocity", [](Arrow& a) { return Text(a.Velocity()); }},
            {"local time scale", [](Arrow& a) { return fmt::format("{}", a.LocalTimeScale()); }},
            {"maker", [&](Arrow& a) { return fmt::format("{}", a.Character() == character); }},
            {"parent", [&](Arrow& a) { return fmt::format("{}", a.GetSceneObject().Parent() == holder); }},
            {"active in the hierarchy",
             [](Arrow& a) { return fmt::format("{}", a.GetSceneObject().ActiveInHierarchy()); }},
            {"meshes shown", [](Arrow& a) { return fmt::format("{}", a.Renderer()->Enabled()); }},
            {"trail",
             [](Arrow& a) {
                 // A reused trail could keep old particles or a slowed simulation while its object
                 // looks right, so these are read along with the active flag.
                 const Platform::ParticleSystem& p = *a.Particle();
                 return fmt::format("object active {} playing {} particles {} speed {}",
                                    p.GetSceneObject().ActiveSelf(), p.IsPlaying(), p.ParticleCount(),
                                    p.SimulationSpeed());
             }},
            {"objects, flags, layers, local poses, enabled components",
             [](Arrow& a) {
                 std::string out;
                 DescribeObjects(a.GetSceneObject(), out);
                 return out;
             }},
        };
    }

    // Everything a game could have done to an arrow before giving it back.
    void UseHard(Arrow& arrow) {
        arrow.GetTransform().SetPosition({3, 4, 5});
        arrow.GetTransform().SetEulerAngles({10, 80, 5});
        arrow.GetTransform().SetLocalScale({2, 2, 2});
        arrow.Shoot({0, 0, 12});
        arrow.SetTimeScale(0.3f);
        // The frames come after the shot and the slowdown, so the arrow has really flown: 12 x 0.3
        // x 5/60 = 0.3 m.
        Frames(5);
        arrow.HideMesh();
        // Changes to child objects are included because a reset of the root alone would miss them.
        arrow.GetSceneObject().Find("Shaft")->GetTransform().SetLocalPosition({1, 1, 1});
        arrow.GetSceneObject().Find("Head")->SetLayer(Project::LayerId::ENEMY);
        arrow.GetSceneObject().GetComponent<Platform::BoxCollider>()->SetEnabled(false);
        // Leaves the arrow under another parent, so the next CreateArrow has to move it back to
        // the holder.
        arrow.GetSceneObject().SetParent(&character->GetSceneObject(), true);
    }

    // The parent asked for in CreateArrow, and the one the parent check expects.
    Platform::SceneObject* holder = nullptr;
};

TEST_F(ArrowPoolTest, AnArrowTakenBackIsInEveryWayAFreshCopyAndFliesLikeOne) {
    // Both arrows are made before anything is given back, so the fresh one has never been through
    // Give and can serve as the reference.
    Arrow* fresh = character->CreateArrow(&holder->GetTransform());
    Arrow* used = character->CreateArrow(&holder->GetTransform());
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(used, nullptr);
    UseHard(*used);
    const Platform::Handle<Arrow> oldHandle(used);
    const Platform::Handle<Platform::SceneObject> oldObjectHandle(&used->GetSceneObject());
    // The raw pointer stays usable after this call because the pool keeps the object, while the
    // handles to it go empty.
    ArrowPool::Give(*used);
    EXPECT_FALSE(used->GetSceneObject().ActiveInHierarchy()) << "put away at once";
    EXPECT_FALSE(oldHandle) << "a handle to an arrow put away is empty, as for a destroyed one";
    EXPECT_FALSE(oldObjectHandle);
    Arrow* reused = character->CreateArrow(&holder->GetTransform());
    // The comparisons below mean something only if this is the used arrow, so a different one ends
    // the test.
    ASSERT_EQ(reused, used) << "the kept arrow came back";
    EXPECT_FALSE(oldHandle) << "and stays out of reach of its old handles";

    // Compared before either arrow is moved or shot again, so a difference can only come from the
    // earlier use.
    for (const Check& check : Checks()) EXPECT_EQ(check.read(*reused), check.read(*fresh)) << check.what;

    // Both flown the same way: the same path, the same trail.
    for (Arrow* arrow : {fresh, reused}) {
        // A world position, so both arrows start from the same point whatever their parent.
        arrow->GetTransform().SetPosition({0, 1, 0});
        arrow->Shoot({0, 0, 10});
        arrow->SetTimeScale(0.5f);
    }
    // Twelve frames are 0.2 s, and 10 x 0.5 x 0.2 = 1 m, which takes both arrows from z = 0 to z =
    // 1.
    Frames(12);
    // The texts must match exactly, with no tolerance: equal starts and equal frames have to give
    // equal floats.
    EXPECT_EQ(Text(reused->GetTransform().Position()), Text(fresh->GetTransform().Position()));
    EXPECT_EQ(reused->Particle()->ParticleCount(), fresh->Particle()->ParticleCount());
    EXPECT_EQ(reused->Particle()->PlaybackTime(), fresh->Particle()->PlaybackTime());
    // Rays find it where it flies, as the catch ray finds a fresh one.
    int hitsOnReused = 0, hitsOnFresh = 0;
    // The ray runs along x at height 1 and z = 1, where both arrows now are, so one cast has to
    // report both.
    for (const Platform::RayHit& hit : Platform::Physics::RaycastAll({-5, 1, 1}, {1, 0, 0})) {
        // A comparison adds 0 or 1, so the expected count of 1 also rules out an arrow being hit
        // twice.
        hitsOnReused += hit.GetSceneObject() == &reused->GetSceneObject();
        hitsOnFresh += hit.GetSceneObject() == &fresh->GetSceneObject();
    }
    EXPECT_EQ(hitsOnReused, 1);
    EXPECT_EQ(hitsOnFresh, 1);
}

TEST_F(ArrowPoolTest, AKeptArrowIsOutOfSightAndTakingOneCopiesNoTemplateUntilThePoolIsEmpty) {
    Platform::Scene& scene = holder->GetScene();
    // The arrows are put in ahead of use, so the two CreateArrow calls below can be served without
    // copying the template.
    ArrowPool::Fill(scene, 2);
    EXPECT_EQ(ArrowPool::KeptCount(scene), 2u);
    Arrow* a = character->CreateArrow(&holder->GetTransform());
    Arrow* b = character->CreateArrow(&holder->GetTransform());
    EXPECT_EQ(ArrowPool::KeptCount(scene), 0u);
    // Given back in flight, so the pool has to put away a moving arrow and not just an idle one.
    a->Shoot({0, 0, 1});
    ArrowPool::Give(*a);
    EXPECT_EQ(ArrowPool::KeptCount(scene), 1u);
    std::vector<Arrow*> seen;
    // Goes through every root of the scene, so the search does not depend on where the pool keeps
    // its arrows.
    for (std::size_t r = 0; r < scene.RootCount(); ++r) scene.Root(r).GetComponentsInChildren(seen);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), a), 0) << "searches for active arrows do not find kept ones";
    for (const Platform::RayHit& hit : Platform::Physics::RaycastAll({0, 0, -5}, {0, 0, 1}))
        EXPECT_NE(hit.GetSceneObject(), &a->GetSceneObject()) << "nor do rays";
    EXPECT_EQ(character->CreateArrow(nullptr), a);
    // The one kept arrow has just been taken and b is still in use, so getting b here would hand
    // one arrow to two users.
    EXPECT_NE(character->CreateArrow(nullptr), b) << "an empty pool copies the template";
}

TEST_F(ArrowPoolTest, AnArrowNoLongerShapedLikeACopyIsDestroyedNotKept) {
    Platform::Scene& scene = holder->GetScene();
    Arrow* grown = character->CreateArrow(nullptr);
    // One more child than the template has is enough for the pool to refuse the arrow.
    Platform::SceneObject::Create("Extra", &grown->GetSceneObject());
    Platform::Handle<Arrow> handle(grown);
    ArrowPool::Give(*grown);
    // The count is read before any frame runs, so the refusal has to happen inside Give.
    EXPECT_EQ(ArrowPool::KeptCount(scene), 0u);
    // Destruction takes effect with the frame, so the handle is checked only after one has run.
    Frames(1);
    EXPECT_FALSE(handle) << "destroyed at the end of the frame";
}

}  // namespace
