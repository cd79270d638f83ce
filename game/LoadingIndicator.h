#pragma once
// The loading screen's sign of life: a bar that sweeps to and fro inside its track.

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Platform {
class RectTransform;
template <class T>
class ComponentType;
}  // namespace Platform

namespace Project {

class LoadingIndicator : public Platform::Component {
public:
    // Registers the scene file's fields.
    static void Describe(Platform::ComponentType<LoadingIndicator>& type);

protected:
    void OnFrame() override;

private:
    Platform::Handle<Platform::RectTransform> _bar;  // moves along x
    float _travel = 300;                             // reference pixels either side of the centre
    float _period = 1.2f;                            // seconds for one sweep there and back
    float _phase = 0;
};

}  // namespace Project
