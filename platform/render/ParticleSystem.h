#pragma once
// A CPU particle emitter: bursts at set times and a steady rate over a playback cycle, particles
// that fly, fall, age, change colour and size over their life, in the object's own space or in
// world space. The renderer reads the live particles; nothing here draws.
//
// Stepping: ParticleSimulation steps every particle system of a world once per frame at
// FrameStage::Animation, by the frame's game time times the system's own simulation speed (the
// game's slow motion sets it). A system on an inactive object, or disabled, is frozen.
// Activation: with playOnActivation the system starts when its object is first created active
// and starts afresh (cleared) each time the object becomes active again; without it, activation
// resumes whatever state the system was left in.
// Memory: the particle buffer is sized to maxParticles when the system is created (or when that
// number changes); emitting past it drops the extra particles, and no step allocates.
// Randomness comes from Platform::Random, so a seeded run repeats exactly.

#include <cstddef>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Math.h"

namespace Platform {

template <class T>
class ComponentType;
class ParticleSimulation;

class ParticleSystem : public Component {
public:
    // Where live particles are kept: relative to the object (they follow it) or in the world.
    enum class SimulationSpace { Local, World };
    // The directions particles leave in: any direction, or within a cone around the object's +z.
    enum class Shape { Sphere, Cone };

    // A number of particles emitted at once when the playback time passes `time` seconds.
    struct Burst {
        float time = 0;
        int count = 0;
        friend bool operator==(const Burst&, const Burst&) = default;
    };

    // One live particle; position and velocity are in the simulation space.
    struct Particle {
        Vec3 position{0};
        Vec3 velocity{0};
        float age = 0;       // seconds of simulated time since it was emitted
        float lifetime = 1;  // it dies when its age reaches this
    };

    // The engine's gravity, scaled per system by gravityModifier.
    static constexpr float Gravity = 9.81f;
    // The most particles one system may hold; a larger maxParticles is refused.
    static constexpr int MaxParticlesLimit = 100000;
    // A looping cycle shorter than a frame repeats at most this often per step; the rest of a
    // very long step emits nothing, as the buffer would be full long before.
    static constexpr int MaxCyclesPerStep = 16;

    ParticleSystem();
    ~ParticleSystem() override;

    // Registers the fields asset files may set (names without the leading underscore).
    static void Describe(ComponentType<ParticleSystem>& type);

    // Starts emitting from the start of the cycle; a system already emitting goes on unchanged.
    void Play();
    // Stops emitting; live particles fly on until they die. IsPlaying is false at once.
    void Stop();
    // Removes every live particle (emission is not affected).
    void Clear();
    // True from Play until Stop, or until a cycle without loop has ended and its last particle died.
    bool IsPlaying() const { return _isPlaying; }
    // True while the cycle is running and particles are still being emitted.
    bool IsEmitting() const { return _isEmitting; }
    // Seconds into the current cycle.
    float PlaybackTime() const { return _playbackTime; }

    // Multiplier on the game time the system is stepped by: 0 freezes it, 1 is normal speed.
    float SimulationSpeed() const { return _simulationSpeed; }
    // A speed below 0 is refused with an error.
    void SetSimulationSpeed(float speed);

    // Live particles, oldest first only until one dies (the dead one's slot takes the last one).
    std::span<const Particle> Particles() const { return {_particles.data(), _aliveCount}; }
    std::size_t ParticleCount() const { return _aliveCount; }
    // The particle's position in world space, whatever the simulation space.
    Vec3 ParticleWorldPosition(std::size_t index) const;
    // Start colour times the life gradient at the particle's age.
    Rgba ParticleColor(std::size_t index) const;
    // Start size scaled from 1 to endSizeScale over the particle's life.
    float ParticleSize(std::size_t index) const;
    // The life gradient's colour at a fraction of a particle's life (0 new, 1 about to die).
    Rgba ColorAtLifeFraction(float fraction) const;

    // Length of one cycle in seconds (above 0).
    float Duration() const { return _duration; }
    void SetDuration(float seconds);
    // Whether the cycle repeats.
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    // Whether activation starts the system (see the top of this file).
    bool PlayOnActivation() const { return _playOnActivation; }
    void SetPlayOnActivation(bool play) { _playOnActivation = play; }
    // Particles per second while emitting (0 or more).
    float Rate() const { return _rate; }
    void SetRate(float perSecond);
    // Bursts of each cycle; times from 0 up to (not including) the duration.
    const std::vector<Burst>& Bursts() const { return _bursts; }
    void SetBursts(std::vector<Burst> bursts);
    // Seconds a particle lives, and the fraction (0 to 1) by which it may randomly be shorter.
    float Lifetime() const { return _lifetime; }
    void SetLifetime(float seconds);
    float LifetimeRandomness() const { return _lifetimeRandomness; }
    void SetLifetimeRandomness(float fraction);
    // Speed at emission, and the fraction (0 to 1) by which it may randomly be lower.
    float StartSpeed() const { return _startSpeed; }
    void SetStartSpeed(float speed) { _startSpeed = speed; }
    float StartSpeedRandomness() const { return _startSpeedRandomness; }
    void SetStartSpeedRandomness(float fraction);
    // Size at emission (world units; 0 or more), and the size factor reached at the end of life.
    float StartSize() const { return _startSize; }
    void SetStartSize(float size);
    float EndSizeScale() const { return _endSizeScale; }
    void SetEndSizeScale(float scale);
    // Colour at emission; each particle's colour is this times the life gradient.
    const Rgba& StartColor() const { return _startColor; }
    void SetStartColor(const Rgba& color) { _startColor = color; }
    // The life gradient's two ends.
    const Rgba& LifeStartColor() const { return _lifeStartColor; }
    const Rgba& LifeEndColor() const { return _lifeEndColor; }
    void SetLifeColors(const Rgba& start, const Rgba& end);
    // Multiplier on the engine's gravity (0: particles fly straight).
    float GravityModifier() const { return _gravityModifier; }
    void SetGravityModifier(float modifier) { _gravityModifier = modifier; }
    // Changing the space converts the live particles, so they stay where they are.
    SimulationSpace Space() const { return _simulationSpace; }
    void SetSimulationSpace(SimulationSpace space);
    // Emission directions; the cone's half angle in degrees (0 to 180); the distance from the
    // object's origin at which particles appear.
    Shape EmissionShape() const { return _shape; }
    void SetEmissionShape(Shape shape) { _shape = shape; }
    float ConeAngle() const { return _coneAngle; }
    void SetConeAngle(float degrees);
    float ShapeRadius() const { return _shapeRadius; }
    void SetShapeRadius(float radius);
    // Capacity of the particle buffer; changing it keeps the first particles that fit.
    int MaxParticles() const { return _maxParticles; }
    void SetMaxParticles(int count);

protected:
    // Joins the world's simulation, checks the values from the file and starts if it should.
    void OnCreate() override;
    // Leaves the simulation.
    void OnRemoved() override;

private:
    friend class ParticleSimulation;

    // One step of deltaTime seconds of game time (before the simulation speed applies).
    void Simulate(float deltaTime);
    // The object became active again.
    void OnActivated();
    void AgeAndMove(float dt);
    void RunCycle(float dt);
    void Emit(int count);
    void SanitizeLoadedValues();
    void AllocateBuffer();
    void RemoveFromSimulation();

    // What a bad value from a file falls back to.
    static constexpr float DefaultDuration = 1;
    static constexpr float DefaultRate = 10;
    static constexpr float DefaultLifetime = 1;
    static constexpr float DefaultStartSize = 0.1f;
    static constexpr float DefaultConeAngle = 25;
    static constexpr int DefaultMaxParticles = 100;

    // Set from files.
    float _duration = DefaultDuration;
    bool _loop = true;
    bool _playOnActivation = true;
    float _rate = DefaultRate;
    std::vector<Burst> _bursts;
    float _lifetime = DefaultLifetime;
    float _lifetimeRandomness = 0;
    float _startSpeed = 5;
    float _startSpeedRandomness = 0;
    float _startSize = DefaultStartSize;
    float _endSizeScale = 1;
    Rgba _startColor{1, 1, 1, 1};
    Rgba _lifeStartColor{1, 1, 1, 1};
    Rgba _lifeEndColor{1, 1, 1, 1};
    float _gravityModifier = 0;
    SimulationSpace _simulationSpace = SimulationSpace::Local;
    float _simulationSpeed = 1;
    Shape _shape = Shape::Sphere;
    float _coneAngle = DefaultConeAngle;
    float _shapeRadius = 0;
    int _maxParticles = DefaultMaxParticles;

    // Playback.
    std::vector<Particle> _particles;  // sized to the capacity; the first _aliveCount are live
    std::size_t _aliveCount = 0;
    bool _isPlaying = false;
    bool _isEmitting = false;
    float _playbackTime = 0;
    float _rateCarry = 0;  // the fraction of a particle the rate has built up
    ParticleSimulation* _simulation = nullptr;
};

// The names files give the simulation space and the emission shape (lower case, as in the files).
template <>
struct EnumNames<ParticleSystem::SimulationSpace> {
    using Space = ParticleSystem::SimulationSpace;
    static constexpr std::pair<Space, std::string_view> entries[] = {{Space::Local, "local"}, {Space::World, "world"}};
};
template <>
struct EnumNames<ParticleSystem::Shape> {
    using Shape = ParticleSystem::Shape;
    static constexpr std::pair<Shape, std::string_view> entries[] = {{Shape::Sphere, "sphere"}, {Shape::Cone, "cone"}};
};

}  // namespace Platform
