// The effect manager: loading templates once, Play and its placement, pools lent out and given
// back (at once or later), rebuilds, out-of-date handles, removal and start-up.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/effects/EffectId.h"
#include "framework/effects/EffectManager.h"
#include "framework/scene_management/SceneBase.h"
#include "framework/scene_management/SceneManager.h"
#include "platform/EngineComponents.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/resources/Resources.h"
#include "tests/platform/render/RenderTestSupport.h"
#include "tests/support/CodeSceneSource.h"
#include "tests/support/TestSupport.h"

using namespace Platform;
using Orvik::EffectManager;
using Orvik::EffectPoolElement;
using RenderTest::ExpectNear;

namespace {

// The number picks the template: 7 is EF_007, written by the fixture below with a burst of six
// particles.
constexpr int Sparks = 7;    // a pooled effect with a particle burst
constexpr int Missing = 99;  // no template

// Sets up a world with one initialised manager and three templates: 3 has a child, 7 has
// particles, 12 is inactive. The constructor body runs after the members are made, so the world
// and its scene exist before the first object is created.
struct EffectManagerTest : ::testing::Test {
    EffectManagerTest() {
        RegisterEngineComponents();
        assets.Template("Common/Effects/EF_003/EF_003",
                        R"({ "name": "EF_003", "position": [0, 0.5, 0], "children": [ { "name": "Core" } ] })");
        // With rate 0 the burst is the one source of particles, and a lifetime of 5 seconds
        // outlasts the frames run below, so the checks can expect exactly 0 or 6.
        assets.Template("Common/Effects/EF_007/EF_007", R"({ "name": "EF_007", "components": [
            { "type": "ParticleSystem", "loop": false, "rate": 0, "lifetime": 5, "startSpeed": 0,
              "bursts": [ { "time": 0, "count": 6 } ] } ] })");
        assets.Template("Common/Effects/EF_012/EF_012", R"({ "name": "EF_012", "active": false })");
        managerObject = SceneObject::Create("EffectManager");
        manager = managerObject->AddComponent<EffectManager>();
        manager->Initialize();
        // Must come after Initialize, which installs the default loader and would replace this
        // one. The id is noted before the default loader runs, so failed loads are counted too.
        manager->SetOnLoadTemplate([this](int effectId) {
            loads.push_back(effectId);
            return EffectManager::DefaultOnLoadTemplate(effectId);
        });
        parent = SceneObject::Create("Enemies");
        parent->GetTransform().SetPosition({10, 0, 0});
        // A quarter turn about y points the parent's local z axis along the world's x axis, so
        // mixing up local and world placement shows in the results.
        parent->GetTransform().SetEulerAngles({0, 90, 0});
    }

    // Runs frames adding up to the given game time.
    void Run(float seconds, float frame = 0.1f) {
        // The margin absorbs rounding in the summed steps: Run(0.4f) runs at t = 0, 0.1, 0.2 and
        // 0.3, which is four frames, and a sum just short of 0.4 does not add a fifth.
        for (float t = 0; t < seconds - 1e-4f; t += frame) world.Frame(frame);
    }
    // Counts the copies waiting to be lent, because lending moves a copy under the borrower's
    // parent. After a removal the tests run a frame before they count.
    std::size_t ChildrenOfManager() const { return managerObject->ChildCount(); }

    // Declared before the world and so destroyed after it.
    RenderTest::AssetFolder assets;
    World world;
    Scene& scene = world.CreateScene("Test");
    SceneObject* managerObject = nullptr;
    EffectManager* manager = nullptr;
    SceneObject* parent = nullptr;
    // Ids handed to the counting loader, in call order, one entry per call even when the same id
    // comes again.
    std::vector<int> loads;
};

TEST_F(EffectManagerTest, InstanceIsTheInitialisedManagerUntilItIsRemoved) {
    EXPECT_EQ(EffectManager::Instance(), manager);

    auto* second = SceneObject::Create("Second")->AddComponent<EffectManager>();
    EXPECT_EQ(EffectManager::Instance(), manager) << "set by Initialize, not by being attached";
    second->Initialize();
    EXPECT_EQ(EffectManager::Instance(), second);
    ASSERT_TRUE(second->OnLoadTemplate()) << "Initialize sets the default loader";
    EXPECT_NE(second->OnLoadTemplate()(Project::EffectId::HIT), nullptr);
    // The destroyed manager is the one that is no longer the instance, so its removal must compare
    // before clearing. The frame that follows lets the removal take effect.
    Component::Destroy(manager);
    world.Frame(0.1f);
    EXPECT_EQ(EffectManager::Instance(), second) << "removing another manager leaves the instance alone";
    // Destroying the object takes its component along; this time it is the current instance, so
    // nothing is left to return.
    SceneObject::Destroy(&second->GetSceneObject());
    world.Frame(0.1f);
    EXPECT_EQ(EffectManager::Instance(), nullptr);
}

// HIT is effect 3, as the list of loads shows. Both copies come from the one stored template, and
// Preload hands out that same template without asking the loader again.
TEST_F(EffectManagerTest, PlayTwiceLoadsTheTemplateOnce) {
    SceneObject* first = manager->Play(Project::EffectId::HIT, &parent->GetTransform());
    SceneObject* second = manager->Play(Project::EffectId::HIT, &parent->GetTransform());
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(loads, (std::vector<int>{3}));
    EXPECT_TRUE(manager->IsLoaded(3));
    EXPECT_EQ(manager->Preload(3), manager->Preload(3));
    EXPECT_EQ(loads.size(), 1u);
    EXPECT_EQ(first->Parent(), parent);
    EXPECT_NE(first->Find("Core"), nullptr);
}

// A failed load is not remembered: two Play calls and one Preload give three entries for 99, so a
// template that turns up later can still be found.
TEST_F(EffectManagerTest, AMissingTemplateIsTriedEveryTimeAndNeverLogged) {
    QuiverTest::LogCapture log;
    EXPECT_EQ(manager->Play(Missing, &parent->GetTransform()), nullptr);
    EXPECT_EQ(manager->Play(Missing, &parent->GetTransform(), {1, 2, 3}), nullptr);
    EXPECT_EQ(manager->Preload(Missing), nullptr);
    EXPECT_EQ(loads, (std::vector<int>{Missing, Missing, Missing}));
    EXPECT_FALSE(manager->IsLoaded(Missing));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(parent->ChildCount(), 0u);
}

TEST_F(EffectManagerTest, PlayPlacesTheCopyRelativeToTheParent) {
    SceneObject* stored = manager->Play(3, &parent->GetTransform());
    ASSERT_NE(stored, nullptr);
    ExpectNear(stored->GetTransform().LocalPosition(), {0, 0.5f, 0});
    ExpectNear(stored->GetTransform().Position(), {10, 0.5f, 0});
    ExpectNear(stored->GetTransform().Forward(), {1, 0, 0});
    // The given position wins over the template's own.
    SceneObject* placed = manager->Play(3, &parent->GetTransform(), {0, 0.8f, 2});
    ASSERT_NE(placed, nullptr);
    ExpectNear(placed->GetTransform().LocalPosition(), {0, 0.8f, 2});
    // Local (0, 0.8, 2) under the turned parent: the 2 along local z becomes 2 along world x, so x
    // is 10 + 2 = 12 and z is 0.
    ExpectNear(placed->GetTransform().Position(), {12, 0.8f, 0});

    // A null parent is allowed and makes the copy a root object of the scene.
    SceneObject* loose = manager->Play(3, nullptr);
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->Parent(), nullptr);
    EXPECT_EQ(&loose->GetScene(), &scene);
}

TEST_F(EffectManagerTest, PlayedCopiesStartAsTheTemplateIsSetUp) {
    SceneObject* inactive = manager->Play(12, &parent->GetTransform());
    ASSERT_NE(inactive, nullptr);
    EXPECT_FALSE(inactive->ActiveSelf());
    SceneObject* sparks = manager->Play(Sparks, &parent->GetTransform());
    ASSERT_NE(sparks, nullptr);
    // The burst is emitted while a frame runs, so the count can be checked only after one.
    world.Frame(0.1f);
    EXPECT_EQ(sparks->GetComponent<ParticleSystem>()->ParticleCount(), 6u);
    // Copies made by Play belong to the caller: removing the manager leaves them.
    Component::Destroy(manager);
    world.Frame(0.1f);
    EXPECT_EQ(parent->ChildCount(), 2u);
}

// Follows three copies through lending and return. Free copies are inactive children of the
// manager, and the lowest free index goes out first; when all are lent the answer is null, not a
// new copy.
TEST_F(EffectManagerTest, APoolLendsItsFirstFreeCopyAndNeverGrows) {
    manager->AddToPool(3, 3);
    ASSERT_EQ(ChildrenOfManager(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(managerObject->Child(i).ActiveSelf());
    EXPECT_EQ(manager->PoolSize(3), 3);

    std::shared_ptr<EffectPoolElement> lent[3];
    for (int i = 0; i < 3; ++i) {
        lent[i] = manager->StartPlayPool(3, &parent->GetTransform());
        ASSERT_NE(lent[i], nullptr);
        EXPECT_EQ(lent[i]->PoolIndex(), i);
        EXPECT_EQ(lent[i]->EffectId(), 3);
        EXPECT_TRUE(lent[i]->SceneObject()->ActiveSelf());
        EXPECT_EQ(lent[i]->SceneObject()->Parent(), parent);
        EXPECT_EQ(lent[i]->Transform(), &lent[i]->SceneObject()->GetTransform());
        // The relative pose is kept, not the world one.
        ExpectNear(lent[i]->Transform()->LocalPosition(), {0, 0.5f, 0});
    }
    EXPECT_EQ(manager->StartPlayPool(3, &parent->GetTransform()), nullptr);
    EXPECT_EQ(ChildrenOfManager(), 0u);

    // Without a delay the copy is switched off and moved back under the manager before the call
    // returns.
    manager->EndPlayPool(lent[1]);
    EXPECT_FALSE(lent[1]->SceneObject()->ActiveSelf());
    EXPECT_EQ(lent[1]->SceneObject()->Parent(), managerObject);
    const auto again = manager->StartPlayPool(3, &parent->GetTransform());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->PoolIndex(), 1);
    // The handle belongs to the copy and not to one loan: lending index 1 again returns the same
    // element, so lent[1] and again are one object.
    EXPECT_EQ(again, lent[1]);
    EXPECT_EQ(loads.size(), 1u) << "pooled copies are made only when the pool is built";
}

// A pool of size zero is still registered, unlike the request for a missing template further down,
// which leaves no pool behind.
TEST_F(EffectManagerTest, APoolOfNoCopiesExistsButLendsNothing) {
    manager->AddToPool(3, 0);
    EXPECT_TRUE(manager->HasPool(3));
    EXPECT_EQ(manager->PoolSize(3), 0);
    EXPECT_EQ(manager->StartPlayPool(3, &parent->GetTransform()), nullptr);
    EXPECT_EQ(manager->StartPlayPool(5, &parent->GetTransform()), nullptr) << "no pool at all";
}

TEST_F(EffectManagerTest, RebuildingAPoolDestroysEveryOldCopyAndRefusesOldHandles) {
    manager->AddToPool(3, 2);
    const auto lent = manager->StartPlayPool(3, &parent->GetTransform());
    ASSERT_NE(lent, nullptr);
    Handle<SceneObject> oldLent(lent->SceneObject());
    // The lent copy has moved to the parent, so the manager's first remaining child is the free
    // one.
    Handle<SceneObject> oldFree(&managerObject->Child(0));

    manager->AddToPool(3, 2);
    world.Frame(0.1f);
    EXPECT_FALSE(oldLent) << "lent-out copies go with their pool";
    EXPECT_FALSE(oldFree);
    EXPECT_EQ(ChildrenOfManager(), 2u);

    const auto fresh = manager->StartPlayPool(3, &parent->GetTransform());
    ASSERT_NE(fresh, nullptr);
    // Both handles carry index 0, which is what makes the next step a real check: the index alone
    // cannot tell the old loan from the new one.
    ASSERT_EQ(fresh->PoolIndex(), lent->PoolIndex());
    // The old handle names the same index; it must not take the new borrower's copy away.
    QuiverTest::LogCapture log;
    manager->EndPlayPool(lent);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "removed or rebuilt"));
    EXPECT_TRUE(fresh->SceneObject()->ActiveSelf());
    EXPECT_EQ(fresh->SceneObject()->Parent(), parent);
    // Index 1 shows that index 0 is still lent out after the refused give-back.
    EXPECT_EQ(manager->StartPlayPool(3, &parent->GetTransform())->PoolIndex(), 1);
}

TEST_F(EffectManagerTest, RemovedPoolsDestroyTheirCopiesAndRefuseTheirHandles) {
    manager->AddToPool(3, 2);
    const auto lent = manager->StartPlayPool(3, &parent->GetTransform());
    manager->RemoveFromPool(3);
    manager->RemoveFromPool(3);  // nothing left: nothing happens
    EXPECT_FALSE(manager->HasPool(3));
    world.Frame(0.1f);
    EXPECT_EQ(ChildrenOfManager(), 0u);
    // The lent copy hung under the parent, not the manager, and is destroyed all the same.
    EXPECT_EQ(parent->ChildCount(), 0u);
    QuiverTest::LogCapture log;
    manager->EndPlayPool(lent);
    manager->EndPlayPool(nullptr);
    // One warning for the handle of the removed pool and one for the null handle; neither call
    // does more than that.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

// One delay and the times between which the copy must come back. A backBy of 0 marks the cases
// that return it at once and skip the timed checks.
struct DelayCase {
    const char* name;
    float delay;
    float lentFor;  // seconds of game time it is still out...
    float backBy;   // ...and back by
};
// GoogleTest finds this overload through the argument's namespace and prints the case name instead
// of the raw bytes.
void PrintTo(const DelayCase& c, std::ostream* out) { *out << c.name; }

class EndPlayPoolDelay : public EffectManagerTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(EndPlayPoolDelay, GivesBackAfterTheDelay) {
    const DelayCase c = GetParam();
    manager->AddToPool(3, 1);
    const auto lent = manager->StartPlayPool(3, &parent->GetTransform());
    ASSERT_NE(lent, nullptr);
    manager->EndPlayPool(lent, c.delay);
    // Delays of 0 and -1 take this path: no frame is run, so the give-back cannot have waited for
    // one.
    if (c.backBy == 0) {
        EXPECT_FALSE(lent->SceneObject()->ActiveSelf()) << "back before the call returns";
        EXPECT_NE(manager->StartPlayPool(3, &parent->GetTransform()), nullptr);
        return;
    }
    Run(c.lentFor);
    EXPECT_TRUE(lent->SceneObject()->ActiveSelf());
    // The pool holds a single copy, so null here proves it is still out.
    EXPECT_EQ(manager->StartPlayPool(3, &parent->GetTransform()), nullptr);
    // For the half-second case this adds two frames to the first four, taking the time from 0.4 to
    // 0.6 seconds and past the delay of 0.5.
    Run(c.backBy - c.lentFor);
    EXPECT_FALSE(lent->SceneObject()->ActiveSelf());
    EXPECT_EQ(lent->SceneObject()->Parent(), managerObject);
    EXPECT_NE(manager->StartPlayPool(3, &parent->GetTransform()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Delays, EndPlayPoolDelay,
                         ::testing::Values(DelayCase{"NoDelay", 0, 0, 0}, DelayCase{"NegativeDelayIsNone", -1, 0, 0},
                                           DelayCase{"HalfASecond", 0.5f, 0.4f, 0.6f}),
                         QuiverTest::CaseName());

TEST_F(EffectManagerTest, UnloadAllForgetsTemplatesButKeepsPools) {
    manager->AddToPool(3, 2);
    manager->UnloadAll();
    EXPECT_FALSE(manager->IsLoaded(3));
    EXPECT_EQ(manager->PoolSize(3), 2);
    EXPECT_NE(manager->StartPlayPool(3, &parent->GetTransform()), nullptr);
    ASSERT_NE(manager->Play(3, &parent->GetTransform()), nullptr);
    // The first load came from building the pool and the second from Play after the unload.
    // Lending in between added none, as pooled copies do not need the template any more.
    EXPECT_EQ(loads, (std::vector<int>{3, 3}));
}

TEST_F(EffectManagerTest, BadPoolRequestsChangeNothingOrBuildNothing) {
    manager->AddToPool(3, 2);
    QuiverTest::LogCapture log;
    // The count is checked before the old pool is touched, so a negative size leaves the two
    // copies usable.
    manager->AddToPool(3, -1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the pool of effect 3 cannot have -1 copies"));
    EXPECT_EQ(manager->PoolSize(3), 2) << "the old pool stays";

    manager->AddToPool(Missing, 4);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "effect 99 has no template"));
    EXPECT_FALSE(manager->HasPool(Missing));
    EXPECT_EQ(manager->StartPlayPool(Missing, &parent->GetTransform()), nullptr);
}

TEST_F(EffectManagerTest, ACopyDestroyedWhileLentOutIsNeverLentAgain) {
    manager->AddToPool(3, 2);
    const auto lent = manager->StartPlayPool(3, &parent->GetTransform());
    // The lent copy is a child of this parent and is destroyed with it, without the manager being
    // told.
    SceneObject::Destroy(parent);
    world.Frame(0.1f);
    EXPECT_EQ(lent->SceneObject(), nullptr);
    EXPECT_EQ(lent->Transform(), nullptr);

    QuiverTest::LogCapture log;
    // The slot is not freed by this call. Index 0 stays out of use, so of two copies just index 1
    // can still be lent and the request after it gets null.
    manager->EndPlayPool(lent);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "destroyed while lent out"));
    // The old parent is gone, so its pointer must not be used for the next loan.
    SceneObject* holder = SceneObject::Create("Holder");
    const auto next = manager->StartPlayPool(3, &holder->GetTransform());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->PoolIndex(), 1);
    EXPECT_EQ(manager->StartPlayPool(3, &holder->GetTransform()), nullptr);
}

// Only the component is removed, so the manager's object lives on and its children can still be
// counted. The lent copy sits under the holder, which survives too, so its end must come from the
// manager's own clean-up.
TEST_F(EffectManagerTest, RemovalDestroysEveryPooledCopyAndEndsPendingGiveBacks) {
    SceneObject* holder = SceneObject::Create("Holder");
    manager->AddToPool(3, 2);
    const auto lent = manager->StartPlayPool(3, &holder->GetTransform());
    manager->EndPlayPool(lent, 1.0f);
    Handle<SceneObject> lentObject(lent->SceneObject());
    Component::Destroy(manager);
    world.Frame(0.1f);
    EXPECT_EQ(EffectManager::Instance(), nullptr);
    EXPECT_FALSE(lentObject);
    EXPECT_EQ(holder->ChildCount(), 0u);
    EXPECT_EQ(ChildrenOfManager(), 0u);
    // Runs past the 1 second delay, so a give-back still waiting would act on destroyed objects
    // here.
    Run(2.0f);  // the pending give-back died with the manager
}

// A second Initialize starts from nothing: pools, templates and the loader are all replaced. The
// later Play does load effect 3 again, but through the default loader, so the list keeps the
// single entry from AddToPool.
TEST_F(EffectManagerTest, InitialisingAgainDestroysTheOldPools) {
    manager->AddToPool(3, 3);
    manager->Initialize();
    world.Frame(0.1f);
    EXPECT_EQ(ChildrenOfManager(), 0u);
    EXPECT_FALSE(manager->HasPool(3));
    EXPECT_FALSE(manager->IsLoaded(3));
    EXPECT_NE(manager->Play(3, &parent->GetTransform()), nullptr);
    EXPECT_EQ(loads, (std::vector<int>{3})) << "the counting loader was replaced by the default one";
}

TEST_F(EffectManagerTest, PooledParticleEffectsStartAfreshEachTimeTheyAreLent) {
    manager->AddToPool(Sparks, 1);
    // The copy is inactive in the pool, so this frame must not use up its burst.
    world.Frame(0.1f);
    const auto lent = manager->StartPlayPool(Sparks, &parent->GetTransform());
    ASSERT_NE(lent, nullptr);
    auto* particles = lent->SceneObject()->GetComponent<ParticleSystem>();
    EXPECT_EQ(particles->ParticleCount(), 0u) << "nothing emitted while it waited in the pool";
    world.Frame(0.1f);
    EXPECT_EQ(particles->ParticleCount(), 6u);
    manager->EndPlayPool(lent);
    world.Frame(0.1f);
    manager->StartPlayPool(Sparks, &parent->GetTransform());
    // The first six particles had lived about 0.2 of their 5 seconds, so a count of 0 means
    // lending cleared them. The next frame gives 6; without the restart it would not drop to 0
    // first.
    EXPECT_EQ(particles->ParticleCount(), 0u);
    world.Frame(0.1f);
    EXPECT_EQ(particles->ParticleCount(), 6u);
}

TEST(EffectManagerDefaultLoaderTest, LoadsTheGamesHitEffectFromTheResources) {
    RegisterEngineComponents();
    Resources::SetAssetRoot(QUIVER_TEST_ASSET_DIR);
    EXPECT_NE(EffectManager::DefaultOnLoadTemplate(Project::EffectId::HIT), nullptr);
    EXPECT_EQ(EffectManager::DefaultOnLoadTemplate(998), nullptr);
    // The checks above use EXPECT, which carries on after a failure, so this line is reached and
    // the asset root does not stay set for later tests.
    Resources::SetAssetRoot("");
}

// Adds nothing to its base, so whatever the start-up test finds was set up by SceneBase or the
// world.
class EmptyScene : public Orvik::SceneManagement::SceneBase {};

TEST(EffectManagerStartUpTest, TheFirstSceneAttachesAndInitialisesTheManager) {
    QuiverTest::TempDataFolder data;
    World world;
    auto source = std::make_unique<QuiverTest::CodeSceneSource>();
    source->Add("Boot", QuiverTest::SceneWithRoot<EmptyScene>());
    world.SetSceneSource(std::move(source));
    ASSERT_TRUE(world.OpenScene("Boot"));
    // The root is looked up in the persistent scene, not in the opened one, and the manager's
    // object is a child of it.
    SceneObject* root = world.PersistentScene().FindRoot("Root");
    ASSERT_NE(root, nullptr);
    SceneObject* effects = root->Find("EffectManager");
    ASSERT_NE(effects, nullptr);
    auto* manager = effects->GetComponent<EffectManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(EffectManager::Instance(), manager);
    EXPECT_EQ(effects->ComponentCount(), 1u) << "nothing else is attached to the manager's object";
}

}  // namespace
