/*
 * Checks that a sprite cache asks its atlas once per name and repeats that answer afterwards, for
 * names the atlas has and for names it lacks. Two atlas doubles stand between cache and sprites
 * and count the requests that get through, so a repeated lookup that reached the atlas would show
 * in the count. The first double invents its sprites, and the second forwards to the shipped HUD
 * atlas to show that the cache passes on the very object the atlas holds.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "framework/helpers/SpriteCache.h"
#include "platform/resources/Resources.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/SpriteAtlasLoader.h"
#include "platform/ui/SpriteAtlasResource.h"
#include "tests/support/TestSupport.h"

using Orvik::SpriteCache;
using Platform::Sprite;

namespace {

// An atlas that knows a fixed set of names, makes a fresh sprite on every request and counts them.
class CountingAtlas : public Platform::SpriteAtlas {
public:
    std::map<std::string, int> requests;
    // The count goes up before the name is checked, so a request for an unknown name is counted
    // too.
    std::shared_ptr<const Sprite> GetSprite(const std::string& name) override {
        ++requests[name];
        if (name != "Hand" && name != "Arrow") return nullptr;
        // A new object on each call means that two equal pointers can only come from the cache,
        // not from the atlas.
        return std::make_shared<const Sprite>(Sprite{name, "Common/UI/Atlas", {0, 0}, {64, 64}});
    }
};

TEST(SpriteCacheTest, AsksTheAtlasOncePerNameAndReturnsTheSameSprite) {
    CountingAtlas atlas;
    SpriteCache cache(atlas);
    const auto first = cache.GetSprite("Hand");
    const auto second = cache.GetSprite("Hand");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "Hand");
    EXPECT_EQ(first, second);
    EXPECT_EQ(atlas.requests["Hand"], 1);

    const auto other = cache.GetSprite("Arrow");
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, first);
    EXPECT_EQ(atlas.requests["Arrow"], 1);
}

TEST(SpriteCacheTest, RemembersThatTheAtlasLacksAName) {
    CountingAtlas atlas;
    SpriteCache cache(atlas);
    EXPECT_EQ(cache.GetSprite("Missing"), nullptr);
    EXPECT_EQ(cache.GetSprite("Missing"), nullptr);
    EXPECT_EQ(atlas.requests["Missing"], 1);
}

// The shipped HUD atlas behind a counter of what the cache asks it.
class CountedShippedAtlas : public Platform::SpriteAtlas {
public:
    CountedShippedAtlas() {
        // The asset root has to be in place and the loader installed before Load runs. The root is
        // cleared again straight after, and the shared pointer keeps the atlas for the rest of the
        // test.
        Platform::Resources::SetAssetRoot(QUIVER_TEST_ASSET_DIR);
        Platform::InstallSpriteAtlasLoader();
        atlas = Platform::Resources::Load<Platform::SpriteAtlasResource>("Common/UI/Atlas/Hud");
        Platform::Resources::SetAssetRoot("");
    }
    std::shared_ptr<const Platform::SpriteAtlasResource> atlas;
    int asks = 0;
    std::shared_ptr<const Sprite> GetSprite(const std::string& name) override {
        ++asks;
        return atlas->FindSprite(name);
    }
};

TEST(SpriteCacheTest, OverTheShippedAtlasAsksOncePerNameAndHandsOutItsSprites) {
    QuiverTest::TempDataFolder data;
    CountedShippedAtlas counted;
    // GetSprite dereferences the atlas, so the test has to stop here if the load gave nothing.
    ASSERT_TRUE(counted.atlas) << "Common/UI/Atlas/Hud did not load";
    SpriteCache cache(counted);
    const auto marker = cache.GetSprite("HandMarker");
    ASSERT_NE(marker, nullptr);
    // FindSprite is called on the atlas itself and bypasses the counter, so the final count of 2
    // is one for HandMarker and one for NoSuchSprite.
    EXPECT_EQ(marker, counted.atlas->FindSprite("HandMarker")) << "the atlas's own sprite, not a copy";
    EXPECT_EQ(cache.GetSprite("HandMarker"), marker);
    EXPECT_EQ(cache.GetSprite("NoSuchSprite"), nullptr);
    EXPECT_EQ(cache.GetSprite("NoSuchSprite"), nullptr);
    EXPECT_EQ(counted.asks, 2) << "one ask per name, found or not";
}

}  // namespace
