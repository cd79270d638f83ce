/*
 * Supplies the resource tests with component types to load from JSON, a function that registers
 * them by name, and two choices of asset folder. A test registers the types, sets the asset root
 * to the checked-in tree or to an AssetTree it fills, and loads templates whose values land in the
 * members bound here. The registry, the asset root and the static record of TestEnemy belong to
 * the whole process, so they carry over from one test to the next unless they are reset.
 */
#pragma once
// Component types that exist only for the resource tests, and an asset folder a test can fill.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"
#include "tests/support/TestSupport.h"

namespace ResourcesTest {

using namespace Platform;

// The declared type of the arm and renderer references. TestMeshRenderer derives from it, so such
// a reference can be tried with the base type and with a derived one.
class TestRenderer : public Component {
public:
    std::string mesh;
    Rgba color;
};

class TestMeshRenderer : public TestRenderer {};

class TestCollider : public Component {
public:
    Vec3 center{0};
    Vec3 size{1};
    bool isTrigger = false;
};

// Private fields described by the class itself; OnCreate records what the references showed.
class TestEnemy : public Component {
public:
    // Holds copies instead of handles, so a test can still read what was seen after the objects
    // are gone.
    struct Seen {
        std::string object;
        int groupId = 0;
        std::string body;  // "" when the reference was empty
        bool armSet = false;
        Rgba armColor;
    };
    // Gets one entry for each OnCreate, in call order and across all instances. A test that
    // compares the whole list has to clear it first.
    static inline std::vector<Seen> created;
    static inline int removed = 0;

    // Runs inside the class, which is what allows pointers to its private members.
    // RegisterTestComponents lists no fields for TestEnemy, so the names used in templates are set
    // here.
    static void Describe(ComponentType<TestEnemy>& type) {
        type.Field("groupId", &TestEnemy::_groupId).Field("body", &TestEnemy::_body).Field("arm", &TestEnemy::_arm);
    }

    int GroupId() const { return _groupId; }
    SceneObject* Body() const { return _body.Get(); }
    TestRenderer* Arm() const { return _arm.Get(); }

    void OnCreate() override {
        Seen seen;
        seen.object = GetSceneObject().Name();
        seen.groupId = _groupId;
        // Only one level of parent is written: a body Hand below Arm gives "Arm/Hand", and one
        // without a parent gives just "Hand". An empty reference leaves the text empty.
        if (SceneObject* body = _body.Get())
            seen.body = (body->Parent() ? body->Parent()->Name() + "/" : std::string()) + body->Name();
        if (TestRenderer* arm = _arm.Get()) {
            seen.armSet = true;
            // The colour is read during OnCreate, so the record shows whether the referenced
            // component already had its values at that moment.
            seen.armColor = arm->color;
        }
        created.push_back(seen);
    }
    void OnRemoved() override { ++removed; }

private:
    // Starts at -1, so an enemy whose groupId was left out can be told from one that was given 0.
    int _groupId = -1;
    Handle<SceneObject> _body;
    Handle<TestRenderer> _arm;
};

class TestStage : public Component {
public:
    std::vector<Handle<TestEnemy>> enemies;
    Handle<TestRenderer> leaderArm;
};

// The values have a gap, so a number such as 2 lies within the range and still names no entry.
enum class Mode { Idle = 0, Run = 1, Jump = 5 };

// Has a field for each kind of value the tests try. The three tints share a type, as do mode and
// modeNumber, so one template can hold several notations side by side. A new field can be used in
// JSON only after it is added to RegisterTestComponents too.
class TestKinds : public Component {
public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    Vec2 size2{0};
    Vec3 offset{0};
    // Written in JSON as three Euler angles in degrees; a list of four quaternion numbers is
    // refused.
    Quat turn = IdentityQuat();
    Rgba tint, tintAlpha, tintArray;
    Mode mode = Mode::Idle;
    Mode modeNumber = Mode::Idle;
    std::vector<int> ids;
    std::vector<float> weights;
    std::vector<std::string> tags;
    std::vector<Vec3> points;
    std::vector<Mode> modes;
    std::vector<Rgba> palette;
    // std::vector<bool> hands out proxy objects instead of bool references, so code that fills
    // list elements by reference does not work for it. That makes it a case of its own beside the
    // other lists.
    std::vector<bool> switches;
    Handle<SceneObject> target, self;
    Handle<TestCollider> collider;
    Handle<TestRenderer> renderer;
    std::vector<Handle<SceneObject>> targets;
    std::vector<Handle<TestRenderer>> renderers;
};

// A fixture that calls this from SetUp runs it before each of its tests, so the same names are
// registered repeatedly in one process.
inline void RegisterTestComponents() {
    ComponentRegistry& registry = ComponentRegistry::Global();
    registry.Register<TestRenderer>("TestRenderer")
        .Field("mesh", &TestRenderer::mesh)
        .Field("color", &TestRenderer::color);
    // The inherited fields are listed again for the derived type. Since mesh is declared in
    // TestRenderer, &TestMeshRenderer::mesh is a pointer to a member of the base, and Field has to
    // accept that.
    registry.Register<TestMeshRenderer>("TestMeshRenderer")
        .Field("mesh", &TestMeshRenderer::mesh)
        .Field("color", &TestMeshRenderer::color);
    registry.Register<TestCollider>("TestCollider")
        .Field("center", &TestCollider::center)
        .Field("size", &TestCollider::size)
        .Field("isTrigger", &TestCollider::isTrigger);
    registry.Register<TestEnemy>("TestEnemy");
    registry.Register<TestStage>("TestStage")
        .Field("enemies", &TestStage::enemies)
        .Field("leaderArm", &TestStage::leaderArm);
    // Passed along with each Mode field to tie the names in JSON to the enum values. Error texts
    // list the entries in this order: "Idle (0), Run (1), Jump (5)".
    const std::initializer_list<std::pair<const char*, Mode>> modes = {
        {"Idle", Mode::Idle}, {"Run", Mode::Run}, {"Jump", Mode::Jump}};
    registry.Register<TestKinds>("TestKinds")
        .Field("flag", &TestKinds::flag)
        .Field("count", &TestKinds::count)
        .Field("speed", &TestKinds::speed)
        .Field("label", &TestKinds::label)
        .Field("size2", &TestKinds::size2)
        .Field("offset", &TestKinds::offset)
        .Field("turn", &TestKinds::turn)
        .Field("tint", &TestKinds::tint)
        .Field("tintAlpha", &TestKinds::tintAlpha)
        .Field("tintArray", &TestKinds::tintArray)
        .Field("mode", &TestKinds::mode, modes)
        .Field("modeNumber", &TestKinds::modeNumber, modes)
        .Field("ids", &TestKinds::ids)
        .Field("weights", &TestKinds::weights)
        .Field("tags", &TestKinds::tags)
        .Field("points", &TestKinds::points)
        .Field("modes", &TestKinds::modes, modes)
        .Field("palette", &TestKinds::palette)
        .Field("switches", &TestKinds::switches)
        .Field("target", &TestKinds::target)
        .Field("self", &TestKinds::self)
        .Field("collider", &TestKinds::collider)
        .Field("renderer", &TestKinds::renderer)
        .Field("targets", &TestKinds::targets)
        .Field("renderers", &TestKinds::renderers);
}

// The checked-in fixture tree (tests/data/resources/assets) as the asset folder.
inline std::string FixtureAssets() { return std::string(QUIVER_TEST_DATA_DIR) + "/resources/assets"; }

// A fresh asset folder inside the test's temporary data folder, used while the object lives.
class AssetTree {
public:
    AssetTree() : _root(_folder.Path() + "/assets") {
        std::filesystem::create_directories(_root + "/resources");
        std::filesystem::create_directories(_root + "/scenes");
        Resources::SetAssetRoot(_root);
    }
    // Sets an empty root and does not bring back an earlier one, so with two trees alive at once
    // the first to go would take the root away from the other.
    ~AssetTree() { Resources::SetAssetRoot(""); }
    // A copy would reset the shared root in its destructor while the original is still in use.
    AssetTree(const AssetTree&) = delete;
    AssetTree& operator=(const AssetTree&) = delete;

    const std::string& Root() const { return _root; }
    // Writes a file at a path relative to the asset folder ("resources/A/B.json").
    void Write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path file = _root + "/" + relative;
        std::filesystem::create_directories(file.parent_path());
        // Binary mode keeps line ends exactly as given. An existing file is replaced, and the
        // temporary stream closes at the end of the statement, so a load that follows sees the
        // complete text.
        std::ofstream(file, std::ios::binary) << text;
    }
    // Writes a template resource ("A/B" -> resources/A/B.json).
    void Template(const std::string& path, const std::string& json) const {
        Write("resources/" + path + ".json", json);
    }

private:
    // Must stay above _root: members are initialised in the order of declaration, and _root is
    // built from this folder's path.
    QuiverTest::TempDataFolder _folder;
    std::string _root;
};

// Vectors and quaternions within a small tolerance.
inline void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace ResourcesTest
