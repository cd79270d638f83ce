/*
 * Runs an emitter over a preallocated buffer whose first _aliveCount entries are the live
 * particles. OnCreate repairs loaded values, sizes the buffer and joins the simulation, which then
 * drives Simulate. Each step ages and moves the live particles first, then RunCycle turns the
 * elapsed time into a particle count from bursts and rate, and Emit appends that many after the
 * live ones. Colour and size are worked out from age when read, so particles store neither.
 * Range-checked setters share the load-time checks but keep the previous value on failure instead
 * of taking the default.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/ParticleSimulation.h"

namespace Platform {
namespace {

Rgba Lerp(const Rgba& a, const Rgba& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba Multiply(const Rgba& a, const Rgba& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A uniformly spread direction.
Vec3 RandomDirection() {
    // Equal slices of z cover equal areas of a unit sphere, so a uniform z with a uniform angle
    // around it does not crowd directions at the poles.
    const float z = 1.0f - 2.0f * Random::Value();
    const float phi = 2 * Pi * Random::Value();
    // The max keeps a tiny negative from rounding out of the square root, which would give NaN.
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

// A uniformly spread direction within halfAngle degrees of +z.
Vec3 RandomConeDirection(float halfAngleDegrees) {
    const float cosMax = std::cos(glm::radians(halfAngleDegrees));
    // Drawing the cosine uniformly, not the angle, spreads directions evenly over the cap. With a
    // half angle of 60 degrees cosMax is 0.5, so a draw of 0.5 gives 0.75, about 41 degrees off
    // the axis. At 180 degrees the cap is the whole sphere.
    const float cosTheta = 1.0f - Random::Value() * (1.0f - cosMax);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = 2 * Pi * Random::Value();
    return {sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
}

// Values checked the same way whether they come from a file or a setter. Each returns true when
// the value may be used; otherwise it logs what is wrong and where.
bool CheckAtLeastZero(const std::string& owner, const char* what, float value) {
    // Written as the accepted case, so a NaN fails the comparison and is refused, as in the other
    // range checks.
    if (value >= 0) return true;
    Log::Errorf("particle system on '{}': {} {} is below 0", owner, what, value);
    return false;
}

bool CheckFraction(const std::string& owner, const char* what, float value) {
    if (value >= 0 && value <= 1) return true;
    Log::Errorf("particle system on '{}': {} {} is outside 0..1", owner, what, value);
    return false;
}

bool CheckDuration(const std::string& owner, float value) {
    if (value > 0) return true;
    Log::Errorf("particle system on '{}': duration {} must be above 0", owner, value);
    return false;
}

bool CheckConeAngle(const std::string& owner, float value) {
    if (value >= 0 && value <= 180) return true;
    Log::Errorf("particle system on '{}': cone angle {} is outside 0..180 degrees", owner, value);
    return false;
}

bool CheckMaxParticles(const std::string& owner, int value) {
    if (value >= 0 && value <= ParticleSystem::MaxParticlesLimit) return true;
    Log::Errorf("particle system on '{}': maxParticles {} is outside 0..{}", owner, value,
                ParticleSystem::MaxParticlesLimit);
    return false;
}

}  // namespace

ParticleSystem::ParticleSystem() = default;

// Does nothing when OnRemoved has already taken the system out.
ParticleSystem::~ParticleSystem() { RemoveFromSimulation(); }

// --- life in the world -----------------------------------------------------------------------

void ParticleSystem::OnCreate() {
    // Must come before the buffer is sized: a negative _maxParticles would turn into a huge size
    // in the cast.
    SanitizeLoadedValues();
    AllocateBuffer();
    if (!_simulation) {
        _simulation = &ParticleSimulation::For(GetWorld());
        _simulation->Add(*this);
    }
    if (_playOnActivation) Play();
}

void ParticleSystem::OnRemoved() { RemoveFromSimulation(); }

void ParticleSystem::RemoveFromSimulation() {
    if (!_simulation) return;
    // The member is cleared before Remove is called, so a repeated call returns at the top and the
    // system is removed only once.
    ParticleSimulation* simulation = _simulation;
    _simulation = nullptr;
    simulation->Remove(*this);
}

void ParticleSystem::OnActivated() {
    if (!_playOnActivation) return;
    // Stop is needed because Play returns early while the system is still emitting, which would
    // leave the cycle at its old time. Clear drops the particles left from before the
    // deactivation.
    Clear();
    Stop();
    Play();
}

void ParticleSystem::SanitizeLoadedValues() {
    // A file's bad value falls back to the default, so the effect still shows something.
    const std::string& owner = GetSceneObject().Name();
    if (!CheckDuration(owner, _duration)) _duration = DefaultDuration;
    if (!CheckAtLeastZero(owner, "rate", _rate)) _rate = DefaultRate;
    if (!CheckAtLeastZero(owner, "lifetime", _lifetime)) _lifetime = DefaultLifetime;
    if (!CheckFraction(owner, "lifetimeRandomness", _lifetimeRandomness)) _lifetimeRandomness = 0;
    if (!CheckFraction(owner, "startSpeedRandomness", _startSpeedRandomness)) _startSpeedRandomness = 0;
    if (!CheckAtLeastZero(owner, "startSize", _startSize)) _startSize = DefaultStartSize;
    if (!CheckAtLeastZero(owner, "endSizeScale", _endSizeScale)) _endSizeScale = 1;
    if (!CheckAtLeastZero(owner, "simulationSpeed", _simulationSpeed)) _simulationSpeed = 1;
    if (!CheckConeAngle(owner, _coneAngle)) _coneAngle = DefaultConeAngle;
    if (!CheckAtLeastZero(owner, "shapeRadius", _shapeRadius)) _shapeRadius = 0;
    if (!CheckMaxParticles(owner, _maxParticles)) _maxParticles = DefaultMaxParticles;
    // This only reports: the burst stays in the list. It runs after the duration has been
    // repaired, so the comparison uses the value playback will use.
    for (const Burst& burst : _bursts)
        if (burst.time >= _duration)
            Log::Errorf("particle system on '{}': the burst at {} s lies past the duration of {} s and never fires",
                        owner, burst.time, _duration);
}

// Reallocation may move the particles, so a span from Particles() must not be held across a
// capacity change. When the buffer shrinks, the live count is cut to match, or loops over live
// particles would run past the end.
void ParticleSystem::AllocateBuffer() {
    _particles.resize(static_cast<std::size_t>(_maxParticles));
    _particles.shrink_to_fit();
    _aliveCount = std::min(_aliveCount, _particles.size());
}

// --- playback --------------------------------------------------------------------------------

void ParticleSystem::Play() {
    if (_isEmitting) return;
    // Covers a Play before OnCreate, when the buffer is still empty.
    if (_particles.size() != static_cast<std::size_t>(_maxParticles)) AllocateBuffer();
    _isPlaying = true;
    _isEmitting = true;
    _playbackTime = 0;
    // Drops the fraction left from an earlier run, so each start builds up its first rate particle
    // from nothing. Particles still alive from that run are kept.
    _rateCarry = 0;
}

void ParticleSystem::Stop() {
    _isPlaying = false;
    _isEmitting = false;
}

void ParticleSystem::Clear() { _aliveCount = 0; }

void ParticleSystem::Simulate(float deltaTime) {
    const float dt = deltaTime * _simulationSpeed;
    if (!(dt > 0)) return;  // frozen: no ageing, no emission
    // Moving before emitting frees the slots of particles that die in this step, and leaves new
    // ones at age 0 at their emission point until the next step.
    AgeAndMove(dt);
    if (_isEmitting) RunCycle(dt);
    // After a cycle without loop has ended, the system counts as playing until its last particle
    // is gone.
    if (_isPlaying && !_isEmitting && _aliveCount == 0) _isPlaying = false;
}

void ParticleSystem::AgeAndMove(float dt) {
    // Gravity points down in the world, so for local particles it is turned by the inverse
    // rotation into the object's axes; otherwise a tilted object would make them fall sideways.
    Vec3 gravity(0, -Gravity * _gravityModifier, 0);
    if (_simulationSpace == SimulationSpace::Local && _gravityModifier != 0)
        gravity = glm::inverse(GetTransform().Rotation()) * gravity;
    std::size_t i = 0;
    while (i < _aliveCount) {
        Particle& p = _particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // Filling the gap with the last live particle makes removal constant time but changes
            // the order. The index stays put, since the particle moved in has not been aged yet.
            p = _particles[--_aliveCount];
            continue;  // the moved-in particle is looked at next
        }
        // Velocity changes before position. From rest, with a gravity modifier of 1 and dt 0.1,
        // velocity becomes -0.981 and the particle falls 0.0981 in that same step.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
}

void ParticleSystem::RunCycle(float dt) {
    float remaining = dt;
    // Each pass covers the part of the step that lies in one cycle. With a duration of 1, a
    // playback time of 0.9 and a step of 0.25, the first pass covers 0.9 to 1 and the second 0 to
    // 0.15.
    for (int cycle = 0; cycle < MaxCyclesPerStep && remaining > 0; ++cycle) {
        const float start = _playbackTime;
        const float left = _duration - start;
        const bool reachesEnd = remaining >= left;
        const float span = reachesEnd ? left : remaining;
        // Uses _duration itself at the end of a cycle, so rounding in start + span cannot leave
        // out a burst just before the end.
        const float end = reachesEnd ? _duration : start + span;

        // The interval includes its start and excludes its end, so a burst on the boundary between
        // two steps fires once, and one at time 0 fires at the start of each cycle.
        int count = 0;
        for (const Burst& burst : _bursts)
            if (burst.time >= start && burst.time < end) count += burst.count;
        // Whole particles are emitted and the fraction is carried on, also into the next cycle. At
        // rate 10 with steps of 0.016 s the carry grows by 0.16, so the seventh step reaches 1.12,
        // emits one and keeps 0.12.
        _rateCarry += _rate * span;
        const float whole = std::floor(_rateCarry);
        _rateCarry -= whole;
        count += static_cast<int>(whole);
        Emit(count);

        _playbackTime = end;
        remaining -= span;
        if (!reachesEnd) break;
        if (!_loop) {
            _isEmitting = false;
            break;
        }
        _playbackTime = 0;
    }
}

// Appends up to count particles, all from the object's current pose. Those that do not fit are
// dropped, not owed to a later step.
void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    const Transform& transform = GetTransform();
    const bool world = _simulationSpace == SimulationSpace::World;
    const Mat4 toWorld = world ? transform.LocalToWorldMatrix() : Mat4(1.0f);
    const Quat rotation = world ? transform.Rotation() : IdentityQuat();
    for (int k = 0; k < count && _aliveCount < _particles.size(); ++k) {
        // The same four draws per particle whatever the settings, so changing one setting does
        // not reshuffle every later random number of a seeded run.
        const Vec3 direction = _shape == Shape::Cone ? RandomConeDirection(_coneAngle) : RandomDirection();
        // Randomness only lowers the value: a start speed of 5 with randomness 0.4 and a draw of
        // 0.5 gives 4.
        const float speed = _startSpeed * (1.0f - _startSpeedRandomness * Random::Value());
        const float lifetime = _lifetime * (1.0f - _lifetimeRandomness * Random::Value());
        Particle& p = _particles[_aliveCount++];
        p.age = 0;
        p.lifetime = lifetime;
        // Particles start at the shape radius along their own direction and fly on outwards from
        // there.
        const Vec3 offset = direction * _shapeRadius;
        p.position = world ? Vec3(toWorld * Vec4(offset, 1.0f)) : offset;
        // Velocity takes the rotation only, so a scale in the matrix moves the starting point but
        // leaves the speed alone.
        p.velocity = (world ? rotation * direction : direction) * speed;
    }
}

// --- what the renderer reads -----------------------------------------------------------------

Vec3 ParticleSystem::ParticleWorldPosition(std::size_t index) const {
    // The index must be below ParticleCount(); it is not checked here or in the colour and size
    // readers.
    const Vec3& position = _particles[index].position;
    return _simulationSpace == SimulationSpace::World ? position : GetTransform().TransformPoint(position);
}

Rgba ParticleSystem::ColorAtLifeFraction(float fraction) const {
    return Lerp(_lifeStartColor, _lifeEndColor, std::clamp(fraction, 0.0f, 1.0f));
}

Rgba ParticleSystem::ParticleColor(std::size_t index) const {
    const Particle& p = _particles[index];
    // A lifetime of 0 is allowed, so the division is guarded and such a particle shows the end of
    // its gradient.
    const float fraction = p.lifetime > 0 ? p.age / p.lifetime : 1.0f;
    return Multiply(_startColor, ColorAtLifeFraction(fraction));
}

float ParticleSystem::ParticleSize(std::size_t index) const {
    const Particle& p = _particles[index];
    const float fraction = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    // With a start size of 0.1 and an end scale of 3, a particle halfway through its life measures
    // 0.2.
    return _startSize * (1.0f + (_endSizeScale - 1.0f) * fraction);
}

// --- settings --------------------------------------------------------------------------------

void ParticleSystem::SetSimulationSpeed(float speed) {
    if (CheckAtLeastZero(GetSceneObject().Name(), "simulation speed", speed)) _simulationSpeed = speed;
}

void ParticleSystem::SetDuration(float seconds) {
    if (CheckDuration(GetSceneObject().Name(), seconds)) _duration = seconds;
}

void ParticleSystem::SetRate(float perSecond) {
    if (CheckAtLeastZero(GetSceneObject().Name(), "rate", perSecond)) _rate = perSecond;
}

void ParticleSystem::SetBursts(std::vector<Burst> bursts) {
    // Every burst is checked before the list is replaced, so one bad entry leaves the old list
    // whole.
    for (const Burst& burst : bursts)
        if (!CheckAtLeastZero(GetSceneObject().Name(), "burst time", burst.time) ||
            !CheckAtLeastZero(GetSceneObject().Name(), "burst count", static_cast<float>(burst.count)))
            return;
    _bursts = std::move(bursts);
}

void ParticleSystem::SetLifetime(float seconds) {
    if (CheckAtLeastZero(GetSceneObject().Name(), "lifetime", seconds)) _lifetime = seconds;
}

void ParticleSystem::SetLifetimeRandomness(float fraction) {
    if (CheckFraction(GetSceneObject().Name(), "lifetimeRandomness", fraction)) _lifetimeRandomness = fraction;
}

void ParticleSystem::SetStartSpeedRandomness(float fraction) {
    if (CheckFraction(GetSceneObject().Name(), "startSpeedRandomness", fraction)) _startSpeedRandomness = fraction;
}

void ParticleSystem::SetStartSize(float size) {
    if (CheckAtLeastZero(GetSceneObject().Name(), "startSize", size)) _startSize = size;
}

void ParticleSystem::SetEndSizeScale(float scale) {
    if (CheckAtLeastZero(GetSceneObject().Name(), "endSizeScale", scale)) _endSizeScale = scale;
}

void ParticleSystem::SetLifeColors(const Rgba& start, const Rgba& end) {
    _lifeStartColor = start;
    _lifeEndColor = end;
}

void ParticleSystem::SetSimulationSpace(SimulationSpace space) {
    if (space == _simulationSpace) return;
    const Transform& transform = GetTransform();
    // Velocities are turned but not scaled, matching how Emit sets them.
    const Quat rotation = transform.Rotation();
    for (std::size_t i = 0; i < _aliveCount; ++i) {
        Particle& p = _particles[i];
        if (space == SimulationSpace::World) {
            p.position = transform.TransformPoint(p.position);
            p.velocity = rotation * p.velocity;
        } else {
            p.position = transform.InverseTransformPoint(p.position);
            p.velocity = glm::inverse(rotation) * p.velocity;
        }
    }
    _simulationSpace = space;
}

void ParticleSystem::SetConeAngle(float degrees) {
    if (CheckConeAngle(GetSceneObject().Name(), degrees)) _coneAngle = degrees;
}

void ParticleSystem::SetShapeRadius(float radius) {
    if (CheckAtLeastZero(GetSceneObject().Name(), "shapeRadius", radius)) _shapeRadius = radius;
}

void ParticleSystem::SetMaxParticles(int count) {
    if (!CheckMaxParticles(GetSceneObject().Name(), count)) return;
    _maxParticles = count;
    // Resizes at once, even in the middle of playback, so emission can use the new capacity from
    // the next step.
    AllocateBuffer();
}

}  // namespace Platform
