#include "game/ingame/Bow.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/resources/ComponentType.h"

namespace Project {

void Bow::Describe(Platform::ComponentType<Bow>& type) {
    type.Field("renderer", &Bow::_renderer)
        .Field("upperString", &Bow::_upperString)
        .Field("lowerString", &Bow::_lowerString);
}

void Bow::ShowMesh() {
    if (_renderer) _renderer->SetEnabled(true);
}

void Bow::HideMesh() {
    if (_renderer) _renderer->SetEnabled(false);
}

void Bow::SetNock(Platform::Transform* nock) {
    if (nock)
        _nock = &nock->GetSceneObject();
    else
        _nock.Reset();
}

void Bow::LayHalf(Platform::SceneObject& half, const Platform::Vec3& tip, const Platform::Vec3& middle) {
    const Platform::Vec3 span = middle - tip;
    const float length = glm::length(span);
    if (length <= 0) return;
    Platform::Transform& transform = half.GetTransform();
    transform.SetLocalPosition((tip + middle) * 0.5f);
    // The cylinder lies along y: turned to look along the span (its z axis), then y onto z. The
    // span never has an x part, so x is a safe up hint.
    transform.SetLocalRotation(Platform::LookRotation(span / length, Platform::Vec3(1, 0, 0)) *
                               Platform::EulerToQuat({90, 0, 0}));
    // The template's halves are STRING_HALF_LENGTH long.
    transform.SetLocalScale({1, length / STRING_HALF_LENGTH, 1});
}

void Bow::OnFrame() {
    Platform::Vec3 middle(0, STRING_OFFSET, 0);
    if (const Platform::SceneObject* nock = _nock.Get()) {
        const Platform::Vec3 p = GetTransform().InverseTransformPoint(nock->GetTransform().Position());
        const float draw = p.y - STRING_OFFSET;
        if (draw >= 0 && draw <= MAX_DRAW && std::abs(p.x) <= MAX_NOCK_OFFSET && std::abs(p.z) <= MAX_NOCK_OFFSET)
            middle = p;
    }
    _stringMiddle = middle;
    if (Platform::SceneObject* upper = _upperString.Get())
        LayHalf(*upper, {0, STRING_OFFSET, STRING_HALF_LENGTH}, middle);
    if (Platform::SceneObject* lower = _lowerString.Get())
        LayHalf(*lower, {0, STRING_OFFSET, -STRING_HALF_LENGTH}, middle);
}

}  // namespace Project
