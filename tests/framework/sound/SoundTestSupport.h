#pragma once
// A running world with the framework sound manager on its own object and a folder of clips, for
// the sound tests of the framework and the game. Frames are a fixed 0.05 s.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "framework/sound/SoundManager.h"
#include "platform/audio/AudioComponents.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "tests/platform/audio/AudioTestFiles.h"
#include "tests/support/TestSupport.h"

namespace SoundTest {

constexpr float FrameTime = 0.05f;
constexpr int Se = 0;
constexpr int Bgm = 1;

struct SoundFixture : ::testing::Test {
    QuiverTest::TempDataFolder data;
    AudioTest::ClipFolder clips{data.Path()};
    std::optional<Platform::World> world;
    Platform::SceneObject* object = nullptr;
    Orvik::SoundManager* manager = nullptr;

    SoundFixture() {
        Platform::RegisterAudioComponents();
        clips.Add("Common/SE/SE001", 2.0);
        clips.Add("Common/SE/SE002", 0.5);
        clips.Add("Common/SE/SE003", 0.5);
        clips.Add("Common/SE/SE004", 0.5);
        clips.Add("Common/SE/SE005", 0.5);
        clips.Add("Common/BGM/BGM001", 4.0);
        clips.Add("Common/BGM/BGM002", 4.0);
        clips.Add("Common/BGM/BGM003", 4.0);
        world.emplace();
        world->CreateScene("Main");
        object = Platform::SceneObject::Create("SoundManager");
        manager = object->AddComponent<Orvik::SoundManager>();
        manager->Initialize({"Common/SE/SE{0:D3}", "Common/BGM/BGM{0:D3}"});
    }

    ~SoundFixture() override { world.reset(); }

    // Runs frames of FrameTime.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) world->Frame(FrameTime);
    }

    // How many pooled sounds are in use.
    int UsedCount() const {
        int used = 0;
        for (const auto& sound : manager->AudioSourcePool()) used += sound->Used() ? 1 : 0;
        return used;
    }
};

}  // namespace SoundTest
