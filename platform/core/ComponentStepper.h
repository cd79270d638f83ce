#pragma once
// A world's frame system that steps a list of components once per frame: the animators, the
// particle systems. Each stepper is one of its world's services (World::Services): the first of
// its components to ask (from its OnCreate) makes it and adds it to the world's frame; it leaves
// the frame when its last component leaves and joins again with the next, and the world releases
// it with its other services. No set-up call is needed.
//
//   class AnimationSystem : public ComponentStepper {
//   public:
//       static AnimationSystem& For(World& world) { return ComponentStepper::For<AnimationSystem>(world); }
//       static AnimationSystem* Find(World& world) { return ComponentStepper::Find<AnimationSystem>(world); }
//   private:
//       friend class ComponentStepper;  // For makes it
//       explicit AnimationSystem(World& world) : ComponentStepper(world, FrameStage::Animation) {}
//       void StepComponent(Component& animator, float deltaTime) override {
//           static_cast<Animator&>(animator).Step(deltaTime);
//       }
//   };
//   // in Animator::OnCreate:  _system = &AnimationSystem::For(GetWorld()); _system->Add(*this);
//   // in Animator::OnRemoved: _system->Remove(*this);
//
// Components step in the order they were added, only while active and enabled; one added
// during the step starts next frame.

#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/FrameSystem.h"
#include "platform/core/World.h"

namespace Platform {

class Component;

class ComponentStepper : public FrameSystem {
public:
    ComponentStepper(const ComponentStepper&) = delete;
    ComponentStepper& operator=(const ComponentStepper&) = delete;
    // Released by its world, with its other services.
    ~ComponentStepper() override;

    // Starts stepping the component; it must stay alive until Remove.
    void Add(Component& component);
    // Stops stepping it; the last one out takes the stepper out of its world's frame.
    void Remove(Component& component);
    // Components being stepped.
    std::size_t ComponentCount() const { return _count; }

    // Steps every active and enabled component by the frame's game time.
    void Step(float deltaTime) final;

protected:
    ComponentStepper(World& world, FrameStage stage);

    // The stepper T of that world, made and added to its frame on first use. T derives from
    // ComponentStepper and makes ComponentStepper a friend, so that only this makes one.
    template <class T>
    static T& For(World& world) {
        static_assert(std::is_base_of_v<ComponentStepper, T>,
                      "For<T> makes steppers: T must derive from ComponentStepper");
        WorldServices& services = world.Services();
        T* stepper = services.Find<T>();
        if (!stepper) stepper = &services.Add(std::unique_ptr<T>(new T(world)));
        stepper->JoinFrame();
        return *stepper;
    }
    // The stepper T of that world, or null when none was made or its last component left.
    template <class T>
    static T* Find(World& world) {
        T* stepper = world.Services().Find<T>();
        return stepper && stepper->_inFrame ? stepper : nullptr;
    }

    // One component's step; called only for a live, active and enabled one.
    virtual void StepComponent(Component& component, float deltaTime) = 0;

private:
    void JoinFrame();
    void Compact();

    World& _world;
    const FrameStage _stage;
    std::vector<Component*> _components;  // null where one was removed during a step
    std::size_t _count = 0;
    bool _stepping = false;
    bool _hasGaps = false;
    bool _inFrame = false;
};

}  // namespace Platform
