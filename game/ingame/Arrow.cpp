/*
 * Moves an arrow through its life: set up for a character, shot, then cancelled or stuck to a
 * body, and reset for another use. Shoot and StickTo only record state; OnFrame does the moving,
 * following a body if there is one and otherwise flying by the arrow's own time scale. The
 * particle lists gathered from the children serve both that time scale and the reset.
 */
#include "game/ingame/Arrow.h"

#include "framework/helpers/ObjectExtensionMethods.h"
#include "game/ingame/Character.h"
#include "platform/core/Clock.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RendererGroup.h"
#include "platform/resources/ComponentType.h"

namespace Project {

void Arrow::Describe(Platform::ComponentType<Arrow>& type) {
    type.Field("renderer", &Arrow::_renderer).Field("particle", &Arrow::_particle);
}

void Arrow::Initialize(Project::Character* character) {
    _character = character;
    if (_particle) Orvik::SetActiveSafe(_particle->GetSceneObject(), false);
    _localTimeScale = 1;
    CollectParticles(_foundParticles);
    _allParticles.assign(_foundParticles.begin(), _foundParticles.end());
    // Recorded once only, because by a later Initialize SetTimeScale may have changed the speeds,
    // and those must not pass for the template's.
    if (_templateSpeeds.empty())
        for (const Platform::ParticleSystem* particle : _foundParticles)
            _templateSpeeds.push_back(particle->SimulationSpeed());
}

void Arrow::PrepareForPool() {
    CollectParticles(_foundParticles);
    const std::size_t particles = _foundParticles.size();
    // Only capacity is set aside, so that later fills need not allocate for the same number of
    // particles. _templateSpeeds has to stay empty here, or Initialize would skip recording.
    _allParticles.reserve(particles);
    _templateSpeeds.reserve(particles);
    if (_renderer) _renderer->CollectMembersNow();
}

void Arrow::CollectParticles(std::vector<Platform::ParticleSystem*>& out) const {
    out.clear();
    GetSceneObject().GetComponentsInChildren(out, true);
}

void Arrow::ResetForReuse() {
    CollectParticles(_foundParticles);
    _allParticles.assign(_foundParticles.begin(), _foundParticles.end());
    _isShooted = false;
    _velocity = Platform::Vec3(0, 0, 0);
    _launchOffset = Platform::Vec3(0, 0, 0);
    _flightTime = 0;
    _localTimeScale = 1;
    _character.Reset();
    _stuckBody.Reset();
    for (std::size_t i = 0; i < _allParticles.size(); ++i) {
        Platform::ParticleSystem* particle = _allParticles[i].Get();
        if (!particle) continue;
        particle->Stop();
        particle->Clear();
        // Speeds are matched by position in the list, which relies on the children being collected
        // in the same order as in Initialize. The bound covers a reset before any speed was
        // recorded.
        if (i < _templateSpeeds.size()) particle->SetSimulationSpeed(_templateSpeeds[i]);
    }
}

void Arrow::ShowMesh() {
    if (_renderer) _renderer->SetEnabled(true);
}

void Arrow::HideMesh() {
    if (_renderer) _renderer->SetEnabled(false);
}

void Arrow::Shoot(const Platform::Vec3& velocity) { Shoot(velocity, Platform::Vec3(0, 0, 0)); }

namespace {
// The share of the launch offset still left after t local seconds: 1 at the release, 0 from
// LAUNCH_BLEND_TIME on, smoothly at both ends, so the arrow first flies on along the bow.
float LaunchShare(float t) {
    if (t >= Arrow::LAUNCH_BLEND_TIME) return 0;
    const float u = t / Arrow::LAUNCH_BLEND_TIME;
    // Smoothstep turned upside down: halfway through the blend u is 0.5, so the share is 1 - 0.25
    // * 2 = 0.5.
    return 1 - u * u * (3 - 2 * u);
}
}  // namespace

void Arrow::Shoot(const Platform::Vec3& velocity, const Platform::Vec3& launchOffset) {
    _velocity = velocity;
    _launchOffset = launchOffset;
    _flightTime = 0;
    _isShooted = true;
    if (_particle) {
        Orvik::SetActiveSafe(_particle->GetSceneObject(), true);
        _particle->Play();
    }
}

void Arrow::CancelShoot() {
    if (_particle) Orvik::SetActiveSafe(_particle->GetSceneObject(), false);
    _isShooted = false;
}

void Arrow::StickTo(Platform::Transform& body) {
    CancelShoot();
    const Platform::Transform& transform = GetTransform();
    // Stores the arrow's pose in the body's own frame, which OnFrame turns back into world space.
    // With an unrotated body at x = 2 and the arrow at x = 3 the offset is 1; when the body moves
    // to x = 5, the arrow goes to 6.
    const Platform::Quat inverse = glm::inverse(body.Rotation());
    _stuckPosition = inverse * (transform.Position() - body.Position());
    _stuckRotation = inverse * transform.Rotation();
    _stuckBody = &body.GetSceneObject();
}

Platform::Transform* Arrow::StuckTo() const { return _stuckBody ? &_stuckBody->GetTransform() : nullptr; }

// Sets the particles' speed to timeScale itself, not to a multiple of the template speed;
// ResetForReuse puts the template speeds back.
void Arrow::SetTimeScale(float timeScale) {
    _localTimeScale = timeScale;
    for (const auto& particle : _allParticles)
        if (particle) particle->SetSimulationSpeed(timeScale);
}

void Arrow::OnFrame() {
    Platform::Transform& transform = GetTransform();
    // Being stuck takes precedence over flying, and Shoot does not clear it, so a stuck arrow
    // needs ResetForReuse before it can fly again.
    if (const Platform::Transform* body = StuckTo()) {
        transform.SetPosition(body->Position() + body->Rotation() * _stuckPosition);
        transform.SetRotation(body->Rotation() * _stuckRotation);
        return;
    }
    if (!_isShooted) return;
    // The engine's frame time, which the game never scales: slow motion is only the arrow's own
    // time scale.
    const float step = Platform::Time::DeltaTime() * _localTimeScale;
    const float before = LaunchShare(_flightTime);
    _flightTime += step;
    // Adds only the change in the share, which is negative or zero, so the steps sum to minus the
    // whole launch offset by the end of the blend, however the frames divide it. Shares of 1, 0.5
    // and 0 take off half the offset twice.
    transform.SetLocalPosition(transform.LocalPosition() + _velocity * step +
                               _launchOffset * (LaunchShare(_flightTime) - before));
}

Project::Character* Arrow::Character() const { return _character.Get(); }

void Arrow::OnRemoved() { _character.Reset(); }

}  // namespace Project
