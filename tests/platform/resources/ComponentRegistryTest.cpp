/*
 * Checks how component types are registered under a name and how values are read into their
 * fields. Each probe's Describe gives field names and member pointers to a ComponentType. Register
 * returns the resulting type info, and FindField and Apply then write a JSON value into a live
 * component. The tests mostly build a registry of their own, so a name taken in one test does not
 * clash in the next; TestCollider is looked up in the global one. Tests that apply fields first
 * create a World and a scene to hold the object.
 */
#include <gtest/gtest.h>

#include "platform/EngineComponents.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/resources/ComponentRegistry.h"
#include "tests/platform/resources/TestComponents.h"

using namespace Platform;
using namespace ResourcesTest;

namespace {

class RegistryProbe : public Component {
public:
    // Static, so it counts over the whole process and nothing sets it back to 0.
    static inline int described = 0;
    static void Describe(ComponentType<RegistryProbe>& type) {
        ++described;
        type.Field("value", &RegistryProbe::_value);
    }

private:
    int _value = 0;
};

// Keeps even its Describe private.
class SecretProbe : public Component {
public:
    int Value() const { return _value; }

private:
    // The registry reaches Describe through this struct; without the friend line, registering the
    // class would not compile.
    friend struct Platform::ComponentDescription;
    static void Describe(ComponentType<SecretProbe>& type) { type.Field("value", &SecretProbe::_value); }
    int _value = 0;
};

// Has no Describe of its own: a field is chained onto what Register returns, as the 'enabled' case
// below does.
class OtherProbe : public Component {
public:
    bool flag = false;
};

// The values skip 1, so a name's place in the table differs from its number: Crouch is entry 1 but
// has the value 2.
enum class Stance { Stand = 0, Crouch = 2 };
}  // namespace

// A specialization has to be declared in a namespace enclosing the template, so the unnamed
// namespace is closed around it. It also has to come before StanceProbe, whose fields use it.
template <>
struct Platform::EnumNames<Stance> {
    static constexpr std::pair<Stance, std::string_view> entries[] = {{Stance::Stand, "Stand"},
                                                                      {Stance::Crouch, "Crouch"}};
};

namespace {

// Enum fields named by the enum's own table, alone and in a list, with no list at the field.
class StanceProbe : public Component {
public:
    static void Describe(ComponentType<StanceProbe>& type) {
        type.Field("stance", &StanceProbe::stance).Field("stances", &StanceProbe::stances);
    }
    Stance stance = Stance::Stand;
    std::vector<Stance> stances;
};

// A base that only lends its fields: abstract, with a protected constructor, never registered.
class Walker : public Component {
public:
    static void Describe(ComponentType<Walker>& type) {
        type.Field("speed", &Walker::speed).Field("lives", &Walker::lives);
    }
    // Keeps Walker abstract, so inheriting its fields has to work without ever creating a Walker.
    virtual int Kind() const = 0;
    float speed = 1;
    int lives = 1;

protected:
    Walker() = default;
};

// Inherits the walker's fields and replaces one of them with its own reading.
class Runner : public Walker {
public:
    static void Describe(ComponentType<Runner>& type) {
        // Inherit comes first, giving speed and lives. Then stride is appended, and the second
        // 'lives' takes over the existing entry in its place, so the order ends as speed, lives,
        // stride.
        type.Inherit<Walker>().Field("stride", &Runner::stride).Field("lives", &Runner::extraLives);
    }
    int Kind() const override { return 1; }
    float stride = 0;
    int extraLives = 0;
};

// Two levels down, with nothing of its own: everything comes from Runner and Walker.
class Sprinter : public Runner {
public:
    // The Describe it would otherwise inherit from Runner takes a ComponentType<Runner>, which is
    // a different type, so this one passes the fields on.
    static void Describe(ComponentType<Sprinter>& type) { type.Inherit<Runner>(); }
};

TEST(ComponentRegistryTest, RegistrationIsIdempotentAndDescribeRunsOnce) {
    ComponentRegistry registry;
    registry.Register<RegistryProbe>("RegistryProbe");
    registry.Register<RegistryProbe>("RegistryProbe");
    // Expects that Describe has not run earlier in the process, since the counter is shared by all
    // registries.
    EXPECT_EQ(RegistryProbe::described, 1);
    EXPECT_EQ(registry.Count(), 1u);
    const ComponentTypeInfo* type = registry.Find("RegistryProbe");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(registry.Find<RegistryProbe>(), type);
    EXPECT_EQ(type->FieldNames(), "value");

    // Chained fields added twice stay one field each.
    registry.Register<OtherProbe>("OtherProbe");
    RegisterTestComponents();
    RegisterTestComponents();
    EXPECT_EQ(ComponentRegistry::Global().Find("TestCollider")->Fields().size(), 3u);
    RegisterEngineComponents();
    RegisterEngineComponents();
}

TEST(ComponentRegistryTest, PrivateDescribeRunsThroughTheFriendDeclaration) {
    ComponentRegistry registry;
    EXPECT_EQ(registry.Register<SecretProbe>("SecretProbe").FieldNames(), "value");
}

TEST(ComponentRegistryTest, ConflictingRegistrationsAreErrorsAndChangeNothing) {
    ComponentRegistry registry;
    registry.Register<RegistryProbe>("Probe");
    // Capturing starts after the first, valid registration, so the errors found below come from
    // the conflicting ones.
    QuiverTest::LogCapture log;
    registry.Register<OtherProbe>("Probe");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'Probe' is already taken"));
    registry.Register<RegistryProbe>("Renamed");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "already registered as 'Probe'"));
    EXPECT_EQ(registry.Count(), 1u);
    EXPECT_EQ(registry.Find("Renamed"), nullptr);
    EXPECT_EQ(registry.Find("Probe")->Type(), std::type_index(typeid(RegistryProbe)));

    // Names the file format uses for itself cannot be fields.
    registry.Register<OtherProbe>("Other").Field("enabled", &OtherProbe::flag);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot have a field named 'enabled'"));
}

TEST(ComponentRegistryTest, AnEnumWithANameTableIsReadByThoseNames) {
    ComponentRegistry registry;
    const ComponentTypeInfo& type = registry.Register<StanceProbe>("StanceProbe");
    World world;
    // SceneObject::Create is given no scene, so one has to exist before the object is made.
    world.CreateScene("Test");
    auto* probe = SceneObject::Create("Object")->AddComponent<StanceProbe>();
    ReadContext ctx;
    ASSERT_TRUE(type.FindField("stance")->Apply(*probe, "Crouch", ctx));
    EXPECT_EQ(probe->stance, Stance::Crouch);
    ASSERT_TRUE(type.FindField("stance")->Apply(*probe, 0, ctx)) << "the number of a listed value";
    EXPECT_EQ(probe->stance, Stance::Stand);
    ASSERT_TRUE(type.FindField("stances")->Apply(*probe, nlohmann::json::array({"Crouch", "Stand"}), ctx));
    EXPECT_EQ(probe->stances, (std::vector<Stance>{Stance::Crouch, Stance::Stand}));

    // A fresh context, so the error text checked below belongs to this read alone.
    ReadContext bad;
    EXPECT_FALSE(type.FindField("stance")->Apply(*probe, "Kneel", bad));
    EXPECT_NE(bad.Error().find("'Kneel' is not one of Stand (0), Crouch (2)"), std::string::npos) << bad.Error();
    EXPECT_EQ(probe->stance, Stance::Stand) << "a failed read leaves the field as it was";
}

TEST(ComponentRegistryTest, InheritTakesTheBasesFieldsFirstAndLaterFieldsReplaceThem) {
    ComponentRegistry registry;
    EXPECT_EQ(registry.Register<Runner>("Runner").FieldNames(), "speed, lives, stride");
    // Walker itself is never registered here, so its fields arrive through the chain of Describe
    // calls and not through a lookup by name.
    EXPECT_EQ(registry.Register<Sprinter>("Sprinter").FieldNames(), "speed, lives, stride");

    // The inherited fields write into the derived component's base part.
    World world;
    world.CreateScene("Test");
    SceneObject* object = SceneObject::Create("Object");
    auto* sprinter = object->AddComponent<Sprinter>();
    ReadContext ctx;
    const ComponentTypeInfo* type = registry.Find("Sprinter");
    ASSERT_TRUE(type->FindField("speed")->Apply(*sprinter, 2.5, ctx));
    ASSERT_TRUE(type->FindField("stride")->Apply(*sprinter, 0.75, ctx));
    // Sprinter takes Runner's fields after the replacement, so this 3 goes to Runner::extraLives
    // while Walker::lives keeps its initial 1.
    ASSERT_TRUE(type->FindField("lives")->Apply(*sprinter, 3, ctx));
    EXPECT_FLOAT_EQ(sprinter->speed, 2.5f);
    EXPECT_FLOAT_EQ(sprinter->stride, 0.75f);
    EXPECT_EQ(sprinter->extraLives, 3) << "Runner's own 'lives' replaced the one it inherited";
    EXPECT_EQ(sprinter->lives, 1);
}

}  // namespace
