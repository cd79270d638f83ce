#include "framework/helpers/SpriteCache.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "platform/ui/SpriteAtlas.h"

using Orvik::SpriteCache;
using Platform::Sprite;

namespace {

// An atlas that knows a fixed set of names, makes a fresh sprite on every request and counts them.
class CountingAtlas : public Platform::SpriteAtlas {
public:
    std::map<std::string, int> requests;
    std::shared_ptr<const Sprite> GetSprite(const std::string& name) override {
        ++requests[name];
        if (name != "Hand" && name != "Arrow") return nullptr;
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

}  // namespace
