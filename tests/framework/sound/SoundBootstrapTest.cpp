// The first scene builds "Root/SoundManager" with the listener and the sound manager, set up for
// the game's two categories, and the game's own tap sound plays through it.

#include <gtest/gtest.h>

#include <memory>

#include "framework/scene_management/SceneBase.h"
#include "framework/sound/SoundManager.h"
#include "platform/audio/AudioComponents.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/resources/Resources.h"
#include "tests/support/CodeSceneSource.h"
#include "tests/support/TestSupport.h"

using namespace Platform;

namespace {

// It adds nothing of its own, so whatever appears under Root when it opens comes from the base
// class.
class FirstScene : public Orvik::SceneManagement::SceneBase {};

TEST(SoundBootstrapTest, RootCarriesTheListenerThenTheSoundManagerWithItsVoices) {
    QuiverTest::TempDataFolder data;
    RegisterAudioComponents();
    Resources::SetAssetRoot(QUIVER_TEST_ASSET_DIR);
    {
        // The inner block destroys the world, and the sounds in it, before the asset root is
        // cleared at the end of the test.
        World world;
        auto source = std::make_unique<QuiverTest::CodeSceneSource>();
        source->Add("Boot", QuiverTest::SceneWithRoot<FirstScene>());
        world.SetSceneSource(std::move(source));
        ASSERT_TRUE(world.OpenScene("Boot"));

        SceneObject* root = nullptr;
        for (std::size_t i = 0; i < world.PersistentScene().RootCount(); ++i)
            if (world.PersistentScene().Root(i).Name() == "Root") root = &world.PersistentScene().Root(i);
        ASSERT_NE(root, nullptr);
        SceneObject* sound = root->Find("SoundManager");
        ASSERT_NE(sound, nullptr);
        // Six is the listener, the manager and four reserved voices. The check allows more
        // components, but the first six must stand in exactly this order.
        ASSERT_GE(sound->ComponentCount(), 6u);
        EXPECT_NE(dynamic_cast<AudioListener*>(&sound->ComponentAt(0)), nullptr);
        auto* manager = dynamic_cast<Orvik::SoundManager*>(&sound->ComponentAt(1));
        ASSERT_NE(manager, nullptr);
        EXPECT_EQ(Orvik::SoundManager::Instance(), manager);
        for (std::size_t i = 2; i < 6; ++i) EXPECT_NE(dynamic_cast<AudioSource*>(&sound->ComponentAt(i)), nullptr);
        // The category is an index into the path formats: 0 gives the sound effects and 1 the
        // music.
        EXPECT_EQ(manager->ResourcePathOf(0, 1), "Common/SE/SE001");
        EXPECT_EQ(manager->ResourcePathOf(1, 1), "Common/BGM/BGM001");

        // Category 0 and id 1, not looped, at half volume and normal pitch, with no fade-in.
        auto tap = manager->PlaySound(0, 1, false, 0.5f, 1, 0);
        ASSERT_NE(tap, nullptr) << "the game's tap sound is missing; run tools/make-sounds.sh";
        EXPECT_TRUE(tap->Source()->IsPlaying());
        world.Frame(0.05f);
        // One frame of 50 ms would end before the 60 ms clip does; two frames make 100 ms and pass
        // its end.
        world.Frame(0.05f);
        EXPECT_FALSE(tap->Source()->IsPlaying());  // a 60 ms blip
    }
    Resources::SetAssetRoot("");
}

}  // namespace
