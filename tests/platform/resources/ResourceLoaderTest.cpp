// The loader seam that audio clips and textures plug into, shown with a stand-in kind.

#include <gtest/gtest.h>

#include "platform/resources/AssetFile.h"
#include "platform/resources/Resources.h"
#include "tests/platform/resources/TestComponents.h"

using namespace Platform;
using namespace ResourcesTest;

namespace {

struct FakeClip {
    std::string file;
    std::size_t bytes = 0;
};

// Tells Resources which extensions it takes and turns one file into a clip. Failure is a null
// result with the reason in error. The loads counter tells a real load from an answer out of the
// cache.
class FakeClipLoader : public ResourceLoader<FakeClip> {
public:
    int loads = 0;
    std::vector<std::string_view> Extensions() const override { return {".wav", ".ogg"}; }
    std::shared_ptr<const FakeClip> Load(const std::string& file, std::string& error) override {
        ++loads;
        std::string bytes;
        if (!AssetFile::ReadText(file, bytes, error)) return nullptr;
        // Searching backwards from position 0 can match only at the very start, so this tests a
        // prefix. 'OggS....' passes with its 8 bytes, 'garbage' does not.
        if (bytes.rfind("RIFF", 0) != 0 && bytes.rfind("OggS", 0) != 0) {
            error = "is not a sound file";
            return nullptr;
        }
        return std::make_shared<FakeClip>(FakeClip{file, bytes.size()});
    }
};

TEST(ResourceLoaderTest, LoadsThroughTheLoaderOfTheTypeAndCaches) {
    AssetTree tree;
    tree.Write("resources/Common/SE/SE001.ogg", "OggS....");
    tree.Write("resources/Common/SE/SE002.wav", "garbage");
    tree.Write("resources/Common/SE/SE003.json", "{}");
    auto owned = std::make_unique<FakeClipLoader>();
    // Taken before ownership moves to Resources, and usable only until the loader is removed at
    // the end of the test.
    FakeClipLoader* loader = owned.get();
    Resources::SetLoader<FakeClip>(std::move(owned));

    auto clip = Resources::Load<FakeClip>("Common/SE/SE001");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->bytes, 8u);
    EXPECT_EQ(Resources::Load<FakeClip>("Common/SE/SE001"), clip);
    EXPECT_EQ(loader->loads, 1);

    QuiverTest::LogCapture log;
    EXPECT_EQ(Resources::Load<FakeClip>("Common/SE/SE003"), nullptr);  // no file of its extensions
    // Finding no file is not an error and logs nothing, unlike a file that is found but rejected,
    // as the next load shows.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(Resources::Load<FakeClip>("Common/SE/SE002"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SE002.wav: is not a sound file"));
    EXPECT_EQ(Resources::Load<FakeClip>("Common/../SE"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Common/../SE' is refused"));
    // Loaders are static state, so this one is taken out again once its counter is no longer
    // needed.
    Resources::SetLoader<FakeClip>(nullptr);
}

TEST(ResourceLoaderTest, KindWithoutALoaderIsAnError) {
    // A type local to this test, so no other code can have set a loader for it.
    struct Unknown {};
    QuiverTest::LogCapture log;
    EXPECT_EQ(Resources::Load<Unknown>("Common/Anything"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no loader is set"));
}

}  // namespace
