#include <gtest/gtest.h>

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/EngineComponents.h"
#include "tests/platform/resources/TestComponents.h"

using namespace Platform;
using namespace ResourcesTest;

namespace {

class RegistryProbe : public Component {
public:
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
    friend struct Platform::ComponentDescription;
    static void Describe(ComponentType<SecretProbe>& type) { type.Field("value", &SecretProbe::_value); }
    int _value = 0;
};

class OtherProbe : public Component {
public:
    bool flag = false;
};

TEST(ComponentRegistryTest, RegistrationIsIdempotentAndDescribeRunsOnce) {
    ComponentRegistry registry;
    registry.Register<RegistryProbe>("RegistryProbe");
    registry.Register<RegistryProbe>("RegistryProbe");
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

}  // namespace
