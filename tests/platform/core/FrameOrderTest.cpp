// The order of the frame hooks between components: the order they joined the world, whatever
// their object or scene, and a component that joins during a pass waits for the next frame's.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

using namespace Platform;

namespace {

using Calls = std::vector<std::string>;

// Notes its frame hooks, named by its object and a tag, into a shared list.
class Noter : public Component {
public:
    Noter(Calls& calls, std::string tag) : _calls(calls), _tag(std::move(tag)) {}
    void OnFirstFrame() override { Note("first"); }
    void OnPhysicsStep() override { Note("step"); }
    void OnFrame() override {
        Note("frame");
        if (addOnFrame) GetSceneObject().AddComponent<Noter>(_calls, _tag + "+")->addOnFrame = false;
        addOnFrame = false;
    }
    bool addOnFrame = false;

private:
    void Note(const char* hook) { _calls.push_back(_tag + "." + hook); }
    Calls& _calls;
    std::string _tag;
};

// The calls of one hook only, in order.
Calls Only(const Calls& calls, const std::string& hook) {
    Calls out;
    for (const std::string& call : calls)
        if (call.size() > hook.size() && call.compare(call.size() - hook.size(), hook.size(), hook) == 0)
            out.push_back(call.substr(0, call.size() - hook.size() - 1));
    return out;
}

struct FrameOrderTest : ::testing::Test {
    World world;
    Calls calls;
    Scene& boot = world.CreateScene("Boot");
    Scene& ingame = world.CreateScene("Ingame");

    Noter* Make(Scene& scene, const std::string& tag) {
        world.SetActiveScene(scene);
        return SceneObject::Create(tag)->AddComponent<Noter>(calls, tag);
    }
};

TEST_F(FrameOrderTest, HooksFollowTheOrderComponentsJoinedTheWorldNotTheOrderOfScenes) {
    // The in-game scene comes second in load order, but its component joins first; the boot
    // scene's manager joins after it, and a second component on the in-game object joins last.
    Noter* scene = Make(ingame, "IngameScene");
    Make(boot, "Manager");
    scene->GetSceneObject().AddComponent<Noter>(calls, "IngameExtra");
    world.Frame(0.02f);  // one fixed step

    const Calls joined{"IngameScene", "Manager", "IngameExtra"};
    EXPECT_EQ(Only(calls, "first"), joined);
    EXPECT_EQ(Only(calls, "step"), joined);
    EXPECT_EQ(Only(calls, "frame"), joined);
}

TEST_F(FrameOrderTest, AManagerMadeBeforeTheScenesItLoadsRunsBeforeThemEveryFrame) {
    // The root scene manager is made with the first scene; the scenes it loads, later.
    Make(boot, "Manager");
    world.Frame(0.02f);
    Make(ingame, "IngameScene");
    calls.clear();
    world.Frame(0.02f);
    world.Frame(0.02f);
    EXPECT_EQ(Only(calls, "frame"), (Calls{"Manager", "IngameScene", "Manager", "IngameScene"}));
}

TEST_F(FrameOrderTest, OneJoiningDuringTheOnFramePassStartsAtTheNextFrameAfterTheOthers) {
    Noter* first = Make(boot, "A");
    Make(boot, "B");
    first->addOnFrame = true;  // A adds "A+" in its first OnFrame
    world.Frame(0.02f);
    EXPECT_EQ(Only(calls, "frame"), (Calls{"A", "B"})) << "A+ waits for the next frame";
    calls.clear();
    world.Frame(0.02f);
    EXPECT_EQ(Only(calls, "first"), (Calls{"A+"}));
    EXPECT_EQ(Only(calls, "frame"), (Calls{"A", "B", "A+"}));
}

TEST_F(FrameOrderTest, MovingAnObjectToTheEndOfTheFrameOrderPutsItsComponentsLast) {
    Noter* pooled = Make(boot, "Pooled");
    Make(boot, "Other");
    world.Frame(0.02f);
    pooled->GetSceneObject().MoveToEndOfFrameOrder();
    calls.clear();
    world.Frame(0.02f);
    EXPECT_EQ(Only(calls, "frame"), (Calls{"Other", "Pooled"}));
}

}  // namespace
