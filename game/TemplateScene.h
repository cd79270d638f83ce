#pragma once
// A minimal example scene: hides the loading screen once loaded; then a tap reloads "Ingame".

#include "game/SceneBase.h"

namespace Project {

class TemplateScene : public SceneBase {
public:
    // The scene a tap leads to.
    static constexpr const char* NEXT_SCENE = "Ingame";

    Platform::FrameTask Load() override;

protected:
    void OnFrame() override;

private:
    // Taps count only once the load, with its fade from the loading screen, has finished: a
    // scene change started mid-fade would take over the fader and leave "Loading" on screen.
    bool _isLoaded = false;
};

}  // namespace Project
