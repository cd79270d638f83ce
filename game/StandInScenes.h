#pragma once
// The two scenes the game ships until its real boot, loading and in-game scenes land: the first
// builds "Root" like any first scene, and a tap moves on to the second.

#include "framework/scene_management/SceneBase.h"

namespace Project {

// The first scene ("Boot"): a tap (finger or mouse released) changes the primary scene once.
class BootStandInScene : public Orvik::SceneManagement::SceneBase {
public:
    // The scene a tap leads to.
    static constexpr const char* NEXT_SCENE = "Second";

protected:
    void OnFrame() override;

private:
    bool _isChanging = false;
};

// The second scene ("Second"): loads and waits.
class SecondStandInScene : public Orvik::SceneManagement::SceneBase {};

}  // namespace Project
