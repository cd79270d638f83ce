// The CPU particle system: bursts, rate, lifetime, colour and size over life, simulation speed,
// spaces, gravity, capacity, playback control, activation, determinism, stepping and files.
//
// Frames last 1/64 s, a binary fraction, so playback times and rate counts come out exact.

#include <gtest/gtest.h>

#include <functional>

#include "platform/EngineComponents.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/ParticleSimulation.h"
#include "platform/render/ParticleSystem.h"
#include "tests/platform/render/RenderTestSupport.h"
#include "tests/support/TestSupport.h"

using namespace Platform;
using RenderTest::ExpectNear;

namespace {

// Runs ParticleSystem components inside a live World and checks particle counts, ages, positions
// and playback state after an exact number of frames. A test calls Make, which configures a system
// while its object is inactive and then activates it, and Frames, which steps the world so that
// the world's ParticleSimulation advances its systems. A particle has age 0 after the step that
// emits it, so one from the first frame is (n - 1) * Dt old after n frames at speed 1; many
// expected values rest on this. Random is shared by the whole process, so the fixture reseeds it
// for each test. The last group loads systems from JSON templates instead and checks how bad
// values are reported.
constexpr float Dt = 1.0f / 64;

using Configure = std::function<void(ParticleSystem&)>;

// Particles that stay where they appear and live long enough to be counted.
void StillAndLongLived(ParticleSystem& p) {
    // Call this first in a configure function, since later setters override it. Rate 0 leaves
    // bursts as the only source, no looping means they fire once, and a duration of 10 s, or 640
    // frames, outlasts the tests that keep it.
    p.SetStartSpeed(0);
    p.SetLifetime(100);
    p.SetRate(0);
    p.SetLoop(false);
    p.SetDuration(10);
}

// Gives every test a world with one scene and the same random sequence. Seeding in the constructor
// keeps results independent of which tests ran before.
struct ParticleSystemTest : ::testing::Test {
    ParticleSystemTest() { Random::Seed(7); }

    World world;
    // Initialised from `world`, so it has to stay declared after it. This also puts a scene in
    // place before Make creates an object.
    Scene& scene = world.CreateScene("Test");

    // A system configured before its object goes live, as a template would have it.
    ParticleSystem* Make(const Configure& configure, const char* name = "Emitter") {
        // The object is switched off before the component is added, so activation happens only
        // after `configure` has run. Otherwise playback would start on default settings, and a
        // SetPlayOnActivation(false) would come too late to hold it back. The pointer returned
        // belongs to the scene object and is not for the caller to delete.
        SceneObject* object = SceneObject::Create(name);
        object->SetActive(false);
        auto* system = object->AddComponent<ParticleSystem>();
        configure(*system);
        object->SetActive(true);
        return system;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Frame(Dt);
    }
};

TEST_F(ParticleSystemTest, BurstAtTheStartEmitsOnTheFirstStep) {
    ParticleSystem* system = Make([](ParticleSystem& p) {
        StillAndLongLived(p);
        p.SetBursts({{0, 5}});
    });
    EXPECT_TRUE(system->IsPlaying()) << "plays on activation by default";
    // Activation starts playback but emits nothing by itself; particles appear only when a frame
    // steps the system.
    EXPECT_EQ(system->ParticleCount(), 0u);
    Frames(1);
    ASSERT_EQ(system->ParticleCount(), 5u);
    EXPECT_EQ(system->Particles()[0].age, 0.0f);
    Frames(1);
    // Exact comparison is fair here: one step adds exactly Dt to an age of 0, with no rounding.
    for (const auto& particle : system->Particles()) EXPECT_EQ(particle.age, Dt);
    Frames(10);
    EXPECT_EQ(system->ParticleCount(), 5u) << "a burst fires once per cycle";
}

TEST_F(ParticleSystemTest, EverySystemIsSteppedOncePerFrame) {
    ParticleSystem* a = Make([](ParticleSystem& p) {
        StillAndLongLived(p);
        p.SetBursts({{0, 1}});
    });
    ParticleSystem* b = Make([](ParticleSystem& p) {
        StillAndLongLived(p);
        p.SetBursts({{0, 1}});
    });
    // Neither test nor fixture creates the simulation: it comes into the world with the first
    // system, and the second joins it, hence a count of 2.
    ASSERT_NE(ParticleSimulation::Find(world), nullptr);
    EXPECT_EQ(ParticleSimulation::Find(world)->SystemCount(), 2u);
    Frames(3);
    // Three frames give one emitting step and two ageing steps. If the shared simulation were
    // stepped once per system rather than once per frame, both ages would come out larger.
    EXPECT_EQ(a->Particles()[0].age, 2 * Dt);
    EXPECT_EQ(b->Particles()[0].age, 2 * Dt);
}

struct SpeedCase {
    const char* name;
    float speed;
    int framesBeforeBurst;  // the burst at 0.5 s has not fired after this many frames...
};                          // ...and has after one more
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SpeedCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const SpeedCase& c, std::ostream* out) { *out << c.name; }

// Adds the parameter through WithParamInterface because the fixture already derives from
// ::testing::Test; TestWithParam would bring in that base a second time.
class BurstTiming : public ParticleSystemTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(BurstTiming, BurstFiresWhenScaledPlaybackTimePassesIt) {
    const SpeedCase c = GetParam();
    ParticleSystem* system = Make([&](ParticleSystem& p) {
        StillAndLongLived(p);
        p.SetBursts({{0.5f, 4}});
        p.SetSimulationSpeed(c.speed);
    });
    // After these frames playback stands at exactly 0.5 s, for example 16 / 64 * 2 at double
    // speed, and the burst has still not fired. A step covers its start time but not its end, so a
    // burst at 0.5 s belongs to the step that begins there. The same rule makes a burst at 0 fire
    // on the first step.
    Frames(c.framesBeforeBurst);
    EXPECT_EQ(system->ParticleCount(), 0u);
    Frames(1);
    EXPECT_EQ(system->ParticleCount(), 4u);
    EXPECT_FLOAT_EQ(system->PlaybackTime(), (c.framesBeforeBurst + 1) * Dt * c.speed);
}

// Frames of 1/64 s: 0.5 s of playback is 32 frames at speed 1, 16 at 2 and 64 at 0.5, and the burst
// fires on the frame that passes it.
INSTANTIATE_TEST_SUITE_P(SimulationSpeeds, BurstTiming,
                         ::testing::Values(SpeedCase{"NormalSpeed", 1, 32}, SpeedCase{"DoubleSpeed", 2, 16},
                                           SpeedCase{"HalfSpeed", 0.5f, 64}),
                         QuiverTest::CaseName());

TEST_F(ParticleSystemTest, RateEmitsSteadilyAndCarriesFractions) {
    ParticleSystem* steady = Make([](ParticleSystem& p) {
        StillAndLongLived(p);
        p.SetRate(64);
    });
    ParticleSystem* slow = Make([](ParticleSystem& p) {
        StillAndLongLived(p);
        p.SetRate(16);  // a quarter of a particle per frame
    });
    Frames(10);
    // At 64 per second each frame emits one particle, so ten frames give 10. The slow system has
    // gathered 10 * 0.25 = 2.5, of which two whole particles are out and 0.5 is carried over.
    EXPECT_EQ(steady->ParticleCount(), 10u);
    EXPECT_EQ(slow->ParticleCount(), 2u);
    // Two more frames add 0.5 to the 0.5 carried, making exactly 3. Dropping the fraction on each
    // frame would leave this system at 0 for good, as no single frame earns a whole particle.
    Frames(2);
    EXPECT_EQ(slow->ParticleCount(), 3u);
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetimeAndPlaybackEnds) {
    ParticleSystem* system = Make([](ParticleSystem& p) {
        StillAndLongLived(p);
        p.SetDuration(0.125f);
        p.SetBursts({{0, 3}});
        p.SetLifetime(0.25f);  // 16 frames
    });
    // Emitted on frame 1, the particles are 15 / 64 s old after frame 16, just short of the
    // lifetime of 16 / 64 s. The cycle itself ended after 8 frames, so emitting and playing can be
    // told apart here.
    Frames(16);
    EXPECT_EQ(system->ParticleCount(), 3u);
    EXPECT_FALSE(system->IsEmitting()) << "the cycle of 0.125 s is over";
    EXPECT_TRUE(system->IsPlaying()) << "playing until the last particle has died";
    // This frame brings the age to exactly 0.25 s. A particle is removed when its age reaches its
    // lifetime, not when it passes it, and with none left playback ends in the same step.
    Frames(1);
    EXPECT_EQ(system->ParticleCount(), 0u);
    EXPECT_FALSE(system->IsPlaying());
}

TEST_F(ParticleSystemTest, LifetimeRandomnessOnlyShortens) {
    ParticleSystem* system = Make([](ParticleSystem& p) {
        StillAndLongLived(p);
        p.SetLifetime(2);
        p.SetLifetimeRandomness(0.5f);
        p.SetBursts({{0, 50}});
    });
    Frames(1);
    bool varied = false;
    for (const auto& particle : system->Particles()) {
        // Randomness 0.5 may take away up to half of the set lifetime and never adds to it, so 2 s
        // spreads over 2 * (1 - 0.5) = 1 to 2 s.
        EXPECT_GE(particle.lifetime, 1.0f);
        EXPECT_LE(particle.lifetime, 2.0f);
        // Compares with the first particle, so one differing lifetime among the 50 is enough.
        // Without this check a system that ignored the randomness would pass the range test too.
        varied = varied || particle.lifetime != system->Particles()[0].lifetime;
    }
    EXPECT_TRUE(varied);
}

TEST_F(ParticleSystemTest, ColourAndSizeChangeOverLife) {
    ParticleSystem* system = Make([](ParticleSystem& p) {
        StillAndLongLived(p);
        p.SetLifetime(1);
        p.SetBursts({{0, 1}});
        p.SetStartColor({1, 0.5f, 0.5f, 1});
        p.SetLifeColors({1, 1, 1, 1}, {1, 0, 0, 0});
        p.SetStartSize(0.2f);
        p.SetEndSizeScale(0);
    });
    Frames(1);
    ExpectNear(system->ParticleColor(0), {1, 0.5f, 0.5f, 1});
    EXPECT_FLOAT_EQ(system->ParticleSize(0), 0.2f);
    Frames(32);  // age 0.5
    // Halfway through life the life colour is midway between its ends, (1, 0.5, 0.5, 0.5), and
    // multiplies the start colour channel by channel: green is 0.5 * 0.5 = 0.25 and alpha 1 * 0.5
    // = 0.5. The size scale runs from 1 to 0 the same way, giving 0.2 * 0.5 = 0.1.
    ExpectNear(system->ParticleColor(0), {1, 0.25f, 0.25f, 0.5f});
    EXPECT_FLOAT_EQ(system->ParticleSize(0), 0.1f);
    ExpectNear(system->ColorAtLifeFraction(1), {1, 0, 0, 0});
}

TEST_F(ParticleSystemTest, SimulationSpeedZeroFreezesAndOneResumes) {
    ParticleSystem* system = Make([](ParticleSystem& p) {
        p.SetStartSpeed(2);
        p.SetLifetime(100);
        p.SetRate(64);
        p.SetGravityModifier(1);
    });
    Frames(5);
    // A copy is needed because Particles() shows the system's live buffer, which the frames below
    // would otherwise change under the comparison. At 64 per second it holds five particles, all
    // moving and falling, so any step that slipped through would show in their positions.
    const std::vector<ParticleSystem::Particle> before(system->Particles().begin(), system->Particles().end());
    const float time = system->PlaybackTime();
    system->SetSimulationSpeed(0);
    Frames(20);
    ASSERT_EQ(system->ParticleCount(), before.size()) << "no emission while frozen";
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(system->Particles()[i].position, before[i].position);
        EXPECT_EQ(system->Particles()[i].age, before[i].age);
    }
    EXPECT_EQ(system->PlaybackTime(), time);

    system->SetSimulationSpeed(1);
    Frames(1);
    // One frame at speed 1 earns exactly one particle. The 20 frozen frames must not have built up
    // emission to be paid out now, which would give 21 more instead.
    EXPECT_EQ(system->ParticleCount(), before.size() + 1);
    EXPECT_EQ(system->Particles()[0].age, before[0].age + Dt) << "resumed where it was";
}

TEST_F(ParticleSystemTest, LocalParticlesFollowTheEmitterWorldParticlesStay) {
    const auto configure = [](ParticleSystem::SimulationSpace space) {
        return [space](ParticleSystem& p) {
            StillAndLongLived(p);
            p.SetBursts({{0, 1}});
            p.SetSimulationSpace(space);
        };
    };
    ParticleSystem* local = Make(configure(ParticleSystem::SimulationSpace::Local), "Local");
    ParticleSystem* inWorld = Make(configure(ParticleSystem::SimulationSpace::World), "World");
    Frames(1);
    // The emitter moves only after the particle exists. A local particle is stored relative to the
    // emitter and goes to x = 5 with it, while a world particle keeps the place where it was
    // emitted.
    local->GetTransform().SetPosition({5, 0, 0});
    inWorld->GetTransform().SetPosition({5, 0, 0});
    Frames(1);
    ExpectNear(local->ParticleWorldPosition(0), {5, 0, 0});
    ExpectNear(inWorld->ParticleWorldPosition(0), {0, 0, 0});
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesLeaveAlongTheEmittersTurnedAxis) {
    ParticleSystem* system = Make([](ParticleSystem& p) {
        StillAndLongLived(p);
        p.SetStartSpeed(3);
        p.SetEmissionShape(ParticleSystem::Shape::Cone);
        // A cone of angle 0 leaves no spread, so every particle leaves along the emitter's axis
        // and the direction can be checked exactly.
        p.SetConeAngle(0);
        p.SetBursts({{0, 2}});
        p.SetSimulationSpace(ParticleSystem::SimulationSpace::World);
        p.GetTransform().SetPosition({0, 1, 0});
        p.GetTransform().SetEulerAngles({0, 90, 0});
    });
    Frames(1);
    // The 90 degree turn about y carries the cone's axis onto world +x. A world space velocity is
    // already turned when stored, so it reads (3, 0, 0) without reference to the emitter.
    ExpectNear(system->Particles()[0].velocity, {3, 0, 0});
    ExpectNear(system->ParticleWorldPosition(0), {0, 1, 0});
    // 64 frames make one second, so at speed 3 the particle travels 3 units from (0, 1, 0). The
    // wider tolerance allows for the rounding of 64 added steps.
    Frames(64);
    ExpectNear(system->ParticleWorldPosition(1), {3, 1, 0}, 1e-3f);
}

TEST_F(ParticleSystemTest, GravityPullsWorldDownInEitherSpace) {
    const auto configure = [](ParticleSystem::SimulationSpace space) {
        return [space](ParticleSystem& p) {
            StillAndLongLived(p);
            p.SetBursts({{0, 1}});
            p.SetGravityModifier(0.5f);
            p.SetSimulationSpace(space);
            p.GetTransform().SetEulerAngles({0, 0, 90});  // rolled: the object's down is not the world's
        };
    };
    ParticleSystem* local = Make(configure(ParticleSystem::SimulationSpace::Local), "Local");
    ParticleSystem* inWorld = Make(configure(ParticleSystem::SimulationSpace::World), "World");
    Frames(11);  // emitted on the first, then ten steps: velocity first, then position
    // Velocity is updated before position, so step k moves the particle by k times g * Dt * Dt,
    // where g is half of Gravity. Ten steps add up to 1 + 2 + ... + 10 = 10 * 11 / 2 = 55 of
    // these. Updating position first would give only 45, so the order of the two updates is fixed
    // by this value.
    const float fall = -0.5f * ParticleSystem::Gravity * Dt * Dt * (10 * 11 / 2);
    // For the local system the pull has to be turned into the rolled emitter's frame before it is
    // applied. If it were used unturned, the roll of 90 degrees would send the particle sideways
    // in the world.
    ExpectNear(local->ParticleWorldPosition(0), {0, fall, 0});
    ExpectNear(inWorld->ParticleWorldPosition(0), {0, fall, 0});
}

TEST_F(ParticleSystemTest, CapacityCapsTheCountAndSteadyStateNeverReallocates) {
    ParticleSystem* system = Make([](ParticleSystem& p) {
        p.SetMaxParticles(10);
        p.SetBursts({{0, 100}});
        p.SetRate(200);
        p.SetLifetime(0.1f);
        p.SetDuration(0.25f);
        p.SetLoop(true);
    });
    Frames(1);
    EXPECT_EQ(system->ParticleCount(), 10u);
    // Taken once the system is full. The 200 frames below span more than 12 cycles of 16 frames,
    // with particles dying after 0.1 s and bursts asking for 100 at a time, so slots are freed and
    // refilled constantly. An unchanged address shows that the storage was not reallocated
    // meanwhile.
    const auto* buffer = system->Particles().data();
    for (int i = 0; i < 200; ++i) {
        Frames(1);
        ASSERT_LE(system->ParticleCount(), 10u);
        ASSERT_EQ(system->Particles().data(), buffer) << "frame " << i;
    }
}

TEST_F(ParticleSystemTest, LoopRepeatsTheBurstsEachCycle) {
    ParticleSystem* system = Make([](ParticleSystem& p) {
        p.SetStartSpeed(0);
        p.SetRate(0);
        p.SetDuration(0.25f);  // 16 frames
        p.SetLoop(true);
        p.SetLifetime(0.1f);  // gone within 7 frames
        p.SetBursts({{0, 3}});
    });
    Frames(1);
    EXPECT_EQ(system->ParticleCount(), 3u);
    // Completes the 16 frames of the first cycle. The burst has died out by now, so the three
    // particles seen after the next frame can only come from the second cycle.
    Frames(15);
    EXPECT_EQ(system->ParticleCount(), 0u);
    Frames(1);
    EXPECT_EQ(system->ParticleCount(), 3u) << "the second cycle's burst";
    EXPECT_TRUE(system->IsEmitting());
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveClearRemovesThemPlayStartsAfresh) {
    ParticleSystem* system = Make([](ParticleSystem& p) {
        StillAndLongLived(p);
        p.SetRate(64);
        p.SetBursts({{0, 2}});
    });
    Frames(4);
    // Two from the burst and one from each of four frames.
    ASSERT_EQ(system->ParticleCount(), 6u);
    system->Stop();
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_FALSE(system->IsEmitting());
    Frames(4);
    EXPECT_EQ(system->ParticleCount(), 6u) << "no emission, no deaths";
    // Stop ends emission only: the first particle has aged on through all eight frames, which
    // makes 7 * Dt.
    EXPECT_EQ(system->Particles()[0].age, 7 * Dt);
    system->Clear();
    EXPECT_EQ(system->ParticleCount(), 0u);
    system->Play();
    Frames(1);
    EXPECT_EQ(system->ParticleCount(), 3u) << "burst at 0 again, plus one from the rate";
    system->Play();
    Frames(1);
    // Only one particle more, from the rate. A restart would have fired the burst at 0 again and
    // given 3 + 3 = 6.
    EXPECT_EQ(system->ParticleCount(), 4u) << "Play while emitting changes nothing";
}

TEST_F(ParticleSystemTest, ActivationRestartsSystemsThatPlayOnActivation) {
    ParticleSystem* autoPlay = Make(
        [](ParticleSystem& p) {
            StillAndLongLived(p);
            p.SetBursts({{0, 2}});
        },
        "Auto");
    ParticleSystem* manual = Make(
        [](ParticleSystem& p) {
            StillAndLongLived(p);
            p.SetBursts({{0, 2}});
            p.SetPlayOnActivation(false);
        },
        "Manual");
    EXPECT_FALSE(manual->IsPlaying());
    manual->Play();
    Frames(3);
    ASSERT_EQ(autoPlay->ParticleCount(), 2u);
    ASSERT_EQ(manual->ParticleCount(), 2u);

    // Both systems are in the same state here, with two particles aged 2 * Dt, so whatever differs
    // after reactivation comes from the play on activation setting alone.
    autoPlay->GetSceneObject().SetActive(false);
    manual->GetSceneObject().SetActive(false);
    Frames(3);
    EXPECT_EQ(autoPlay->Particles()[0].age, 2 * Dt) << "frozen while inactive";
    autoPlay->GetSceneObject().SetActive(true);
    manual->GetSceneObject().SetActive(true);
    EXPECT_EQ(autoPlay->ParticleCount(), 0u) << "cleared on activation";
    EXPECT_EQ(autoPlay->PlaybackTime(), 0.0f);
    Frames(1);
    EXPECT_EQ(autoPlay->ParticleCount(), 2u) << "and started afresh";
    EXPECT_EQ(manual->ParticleCount(), 2u);
    // The manual system is neither cleared nor restarted: its burst does not fire again, and the
    // age goes on from 2 * Dt by the one frame run since.
    EXPECT_EQ(manual->Particles()[0].age, 3 * Dt) << "resumed where it was";
}

TEST_F(ParticleSystemTest, ActivatingAParentRestartsItsChildrensSystems) {
    SceneObject* effect = SceneObject::Create("Effect");
    SceneObject* child = SceneObject::Create("Sparks", effect);
    auto* system = child->AddComponent<ParticleSystem>();
    // Built without Make, so the object is live and playing before these settings arrive. No frame
    // has run yet, so the burst at 0 is still ahead of the playback time and fires.
    system->SetRate(0);
    system->SetBursts({{0, 4}});
    system->SetLifetime(100);
    Frames(2);
    ASSERT_EQ(system->ParticleCount(), 4u);
    // Only the parent is switched, and the child's own flag stays set throughout. The child's
    // system must therefore react to being active in the hierarchy, not just to SetActive on its
    // own object.
    effect->SetActive(false);
    effect->SetActive(true);
    EXPECT_EQ(system->ParticleCount(), 0u);
    Frames(1);
    EXPECT_EQ(system->ParticleCount(), 4u);
}

TEST_F(ParticleSystemTest, SeededRunsRepeatExactly) {
    const Configure spray = [](ParticleSystem& p) {
        p.SetRate(0);
        p.SetBursts({{0, 20}});
        p.SetStartSpeedRandomness(0.7f);
        p.SetLifetimeRandomness(0.3f);
        p.SetShapeRadius(0.2f);
    };
    Random::Seed(1234);
    ParticleSystem* first = Make(spray, "First");
    Frames(3);
    const std::vector<ParticleSystem::Particle> run(first->Particles().begin(), first->Particles().end());

    World other;
    other.CreateScene("Other");
    // Reseeded just before the second system is made. From here only `other` is stepped, so the
    // first system cannot draw from the shared Random and shift the sequence.
    Random::Seed(1234);
    // Make names no world, so the test relies on the new object landing in `other`, the world
    // stepped next.
    ParticleSystem* second = Make(spray, "Second");
    for (int i = 0; i < 3; ++i) other.Frame(Dt);
    ASSERT_EQ(second->ParticleCount(), run.size());
    for (std::size_t i = 0; i < run.size(); ++i) {
        EXPECT_EQ(second->Particles()[i].position, run[i].position);
        EXPECT_EQ(second->Particles()[i].lifetime, run[i].lifetime);
    }
    // The sphere spreads them: not all the same way.
    EXPECT_NE(run[0].velocity, run[1].velocity);
}

TEST_F(ParticleSystemTest, ChangingSpaceKeepsParticlesWhereTheyAre) {
    ParticleSystem* system = Make([](ParticleSystem& p) {
        StillAndLongLived(p);
        p.SetBursts({{0, 1}});
        p.SetShapeRadius(1);
        p.GetTransform().SetPosition({2, 0, 0});
        p.GetTransform().SetEulerAngles({0, 45, 0});
    });
    Frames(1);
    // World position is what must survive the switch. The stored position cannot serve for
    // comparison, because with the emitter moved and turned the same place has different
    // coordinates in each space. The radius of 1 lets the particle start away from the emitter's
    // centre, so the rotation matters as well as the offset.
    const Vec3 where = system->ParticleWorldPosition(0);
    system->SetSimulationSpace(ParticleSystem::SimulationSpace::World);
    ExpectNear(system->ParticleWorldPosition(0), where);
    system->SetSimulationSpace(ParticleSystem::SimulationSpace::Local);
    ExpectNear(system->ParticleWorldPosition(0), where);
}

TEST_F(ParticleSystemTest, TheSimulationLeavesTheWorldWithItsLastSystem) {
    ParticleSystem* system = Make(StillAndLongLived);
    ASSERT_NE(ParticleSimulation::Find(world), nullptr);
    SceneObject::Destroy(&system->GetSceneObject());
    // The check waits for one frame after Destroy, by which time the object is gone and the
    // simulation, left with no system, has gone too. `system` must not be used from here on.
    Frames(1);
    EXPECT_EQ(ParticleSimulation::Find(world), nullptr);

    ParticleSystem* again = Make([](ParticleSystem& p) {
        StillAndLongLived(p);
        p.SetBursts({{0, 1}});
    });
    Frames(2);
    // Emitted on the first frame and aged once on the second. A leftover simulation stepping
    // alongside the new one would make the particle older.
    EXPECT_EQ(again->Particles()[0].age, Dt) << "a fresh simulation, stepping once per frame";
}

TEST_F(ParticleSystemTest, BadSettingsAreRefusedWithAnError) {
    ParticleSystem* system = Make(StillAndLongLived);
    QuiverTest::LogCapture log;
    system->SetDuration(0);
    system->SetRate(-1);
    system->SetLifetime(-2);
    system->SetSimulationSpeed(-0.5f);
    system->SetMaxParticles(-3);
    system->SetMaxParticles(ParticleSystem::MaxParticlesLimit + 1);
    system->SetConeAngle(200);
    system->SetBursts({{0, -4}});
    // One error for each of the eight calls above. SetMaxParticles is refused at both ends, below
    // zero and just past its limit.
    EXPECT_EQ(log.Count(LogLevel::Error), 8);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "particle system on 'Emitter': duration 0 must be above 0"));
    // A refused call leaves the earlier value: 10 and 0 come from StillAndLongLived, while speed 1
    // and capacity 100 are defaults that it does not touch.
    EXPECT_FLOAT_EQ(system->Duration(), 10);
    EXPECT_FLOAT_EQ(system->Rate(), 0);
    EXPECT_FLOAT_EQ(system->SimulationSpeed(), 1);
    EXPECT_EQ(system->MaxParticles(), 100);
    EXPECT_TRUE(system->Bursts().empty());
}

// Adds what loading from files needs: the engine components are registered so that the type name
// "ParticleSystem" in a template can be resolved, and `assets` supplies the templates that
// Resources finds by path.
struct ParticleFileTest : ParticleSystemTest {
    ParticleFileTest() { RegisterEngineComponents(); }
    RenderTest::AssetFolder assets;
};

TEST_F(ParticleFileTest, EveryFieldComesFromTheFile) {
    assets.Template("Fx/Spark", R"({ "name": "Spark", "components": [ { "type": "ParticleSystem",
        "duration": 0.5, "loop": false, "playOnActivation": false, "rate": 12, "bursts": [ { "time": 0, "count": 8 },
        { "time": 0.25, "count": 3 } ], "lifetime": 0.3, "lifetimeRandomness": 0.2, "startSpeed": 6,
        "startSpeedRandomness": 0.4, "startSize": 0.15, "endSizeScale": 0.25, "startColor": "#ffcc00",
        "lifeStartColor": "#ffffffff", "lifeEndColor": "#ff000000", "gravityModifier": 0.3,
        "simulationSpace": "world", "simulationSpeed": 0.5, "shape": "cone", "coneAngle": 15,
        "shapeRadius": 0.05, "maxParticles": 40 } ] })");
    SceneObject* object = Resources::Instantiate("Fx/Spark");
    ASSERT_NE(object, nullptr);
    const ParticleSystem* p = object->GetComponent<ParticleSystem>();
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->Duration(), 0.5f);
    EXPECT_FALSE(p->Loop());
    EXPECT_FALSE(p->PlayOnActivation());
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_FLOAT_EQ(p->Rate(), 12);
    EXPECT_EQ(p->Bursts(), (std::vector<ParticleSystem::Burst>{{0, 8}, {0.25f, 3}}));
    EXPECT_FLOAT_EQ(p->Lifetime(), 0.3f);
    EXPECT_FLOAT_EQ(p->LifetimeRandomness(), 0.2f);
    EXPECT_FLOAT_EQ(p->StartSpeed(), 6);
    EXPECT_FLOAT_EQ(p->StartSpeedRandomness(), 0.4f);
    EXPECT_FLOAT_EQ(p->StartSize(), 0.15f);
    EXPECT_FLOAT_EQ(p->EndSizeScale(), 0.25f);
    // Six digits leave alpha at 1, and cc is 204, so green is 204 / 255 = 0.8. With eight digits
    // the last pair is alpha: ff000000 is red with alpha 0.
    EXPECT_EQ(p->StartColor(), (Rgba{1, 0xcc / 255.0f, 0, 1}));
    EXPECT_EQ(p->LifeStartColor(), (Rgba{1, 1, 1, 1}));
    EXPECT_EQ(p->LifeEndColor(), (Rgba{1, 0, 0, 0}));
    EXPECT_FLOAT_EQ(p->GravityModifier(), 0.3f);
    EXPECT_EQ(p->Space(), ParticleSystem::SimulationSpace::World);
    EXPECT_FLOAT_EQ(p->SimulationSpeed(), 0.5f);
    EXPECT_EQ(p->EmissionShape(), ParticleSystem::Shape::Cone);
    EXPECT_FLOAT_EQ(p->ConeAngle(), 15);
    EXPECT_FLOAT_EQ(p->ShapeRadius(), 0.05f);
    EXPECT_EQ(p->MaxParticles(), 40);
}

TEST_F(ParticleFileTest, MalformedBurstsNameTheFileAndThePlace) {
    const std::pair<const char*, const char*> cases[] = {
        {R"([ { "time": 0, "count": -1 } ])", "/components/0/bursts/0/count: a burst's count must be 0 or more"},
        {R"([ { "time": -1, "count": 2 } ])", "/components/0/bursts/0/time: a burst's time must be 0 or more"},
        {R"([ { "time": 0, "count": 2 }, { "time": 0.1 } ])", "/components/0/bursts/1: a burst needs both"},
        {R"([ { "time": 0, "count": 2, "size": 3 } ])", "a burst has no key 'size'"},
        {R"([ [0, 2] ])", "/components/0/bursts/0: expected a burst"},
        {R"([ { "time": 0, "count": 2.5 } ])", "/components/0/bursts/0/count: expected a whole number"},
    };
    int n = 0;
    for (const auto& [bursts, message] : cases) {
        SCOPED_TRACE(bursts);
        const std::string path = "Fx/Bad" + std::to_string(n++);
        assets.Template(
            path, std::string(R"({ "name": "Bad", "components": [ { "type": "ParticleSystem", "bursts": )") + bursts +
                      " } ] }");
        QuiverTest::LogCapture log;
        // A malformed burst refuses the whole template, unlike a number out of range, which falls
        // back to its default and still yields an object. The message gives the place as a path of
        // keys and zero-based indices, so bursts/1 is the second burst.
        EXPECT_EQ(Resources::Instantiate(path), nullptr);
        // substr(3) drops the leading "Fx/", so the first case looks for "Bad0.json" whatever
        // folder the message puts before it.
        EXPECT_TRUE(log.Contains(LogLevel::Error, path.substr(3) + ".json"))
            << (log.Lines().empty() ? "" : log.Lines()[0].text);
        EXPECT_TRUE(log.Contains(LogLevel::Error, message)) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    }
}

TEST_F(ParticleFileTest, OutOfRangeValuesFallBackToDefaultsWithAnError) {
    assets.Template("Fx/Odd", R"({ "name": "Odd", "components": [ { "type": "ParticleSystem", "duration": 0,
        "rate": -5, "maxParticles": -1, "coneAngle": 270, "lifetimeRandomness": 2,
        "bursts": [ { "time": 3, "count": 1 } ] } ] })");
    QuiverTest::LogCapture log;
    SceneObject* object = Resources::Instantiate("Fx/Odd");
    ASSERT_NE(object, nullptr) << "a usable effect is still made";
    const ParticleSystem* p = object->GetComponent<ParticleSystem>();
    EXPECT_FLOAT_EQ(p->Duration(), 1);
    EXPECT_FLOAT_EQ(p->Rate(), 10);
    EXPECT_EQ(p->MaxParticles(), 100);
    EXPECT_FLOAT_EQ(p->ConeAngle(), 25);
    EXPECT_FLOAT_EQ(p->LifetimeRandomness(), 0);
    // Five settings out of range and one burst. The burst at 3 s is measured against the duration
    // in force after the fallback, 1 s, not against the 0 in the file, so the duration has to be
    // settled before bursts are checked.
    EXPECT_EQ(log.Count(LogLevel::Error), 6);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "particle system on 'Odd': the burst at 3 s lies past the duration of 1 s"));
}

TEST_F(ParticleFileTest, TheHitEffectIsAShortFadingBurst) {
    // Switches from the fixture's templates to the test asset directory, so this test checks a
    // real effect's data rather than the loader.
    Resources::SetAssetRoot(QUIVER_TEST_ASSET_DIR);
    SceneObject* hit = Resources::Instantiate("Common/Effects/EF_003/EF_003");
    ASSERT_NE(hit, nullptr);
    std::vector<ParticleSystem*> systems;
    hit->GetComponentsInChildren(systems);
    ASSERT_FALSE(systems.empty());
    for (ParticleSystem* system : systems) {
        SCOPED_TRACE(system->GetSceneObject().Name());
        EXPECT_FALSE(system->Loop());
        EXPECT_TRUE(system->IsPlaying());
        EXPECT_LT(system->LifeEndColor().a, system->LifeStartColor().a) << "fades out";
        EXPECT_LE(system->Lifetime(), 1.0f);
    }
    Frames(1);
    EXPECT_GT(systems[0]->ParticleCount(), 0u);
    // A particle from the first frame is exactly 64 / 64 = 1 s old after these frames, so even the
    // longest lifetime allowed above has just run out. A system that went on emitting after its
    // first frame could still be playing and would fail here.
    Frames(64);  // one second later the effect is over
    for (ParticleSystem* system : systems) EXPECT_FALSE(system->IsPlaying());
}

}  // namespace
