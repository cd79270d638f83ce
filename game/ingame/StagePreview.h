#pragma once
// A look at one stage without playing it, for level designers and the docs' screenshots: the
// component places the player and a stage template at the world origin the way the in-game
// scene does, initialises both, and can start one group's shots at once.
//
//   quiver --headless --scene StagePreview --frames 90 --screenshot 90:stage.png

#include <string>

#include "platform/core/Component.h"

namespace Platform {
template <class T>
class ComponentType;
}  // namespace Platform

namespace Project {

class StagePreview : public Platform::Component {
public:
    // Registers "stageId", "shootGroup" and "timeScale" for the asset files.
    static void Describe(Platform::ComponentType<StagePreview>& type);

    // Places and initialises the player and the stage; starts the group's shots when one is set.
    void OnFirstFrame() override;

private:
    int _stageId = 1;      // the stage template's number
    int _shootGroup = 0;   // the group that shoots at once; 0 for none
    float _timeScale = 1;  // the local time scale handed to the stage
};

}  // namespace Project
