#pragma once
// The game's scene manager: the framework's, plus the black fader and the play data, made once
// per run.

#include <memory>

#include "framework/scene_management/SceneManager.h"

namespace Project {

class CommonData;

class SceneManager : public Orvik::SceneManagement::SceneManager {
public:
    // The resource path of the black fader's template.
    static constexpr const char* BLACK_FADER_PATH = "Common/System/BlackFader";

    // The game's manager (the same object as BaseInstance), or null before Initialize.
    static SceneManager* Instance();

    SceneManager();
    ~SceneManager() override;

    // The play data of the run; made in Initialize.
    Project::CommonData* CommonData() const { return _commonData.get(); }

    // The framework's set-up, then the black fader under "Root", the play data and its first load.
    void Initialize(Orvik::SceneManagement::SceneBase* initialPrimaryScene) override;

private:
    std::unique_ptr<Project::CommonData> _commonData;
};

}  // namespace Project
