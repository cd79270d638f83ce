#pragma once
// The loading screen, always a secondary scene. Its look is its scene content.

#include "game/SceneBase.h"

namespace Project {

class LoadingScene : public SceneBase {
public:
    Platform::FrameTask Load() override;
};

}  // namespace Project
