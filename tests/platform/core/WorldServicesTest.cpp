// A world's store of services: one object per type, found by its type, released with the world
// the last made first, and never shared between two worlds.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/core/WorldServices.h"

using namespace Platform;

namespace {

// The list is one static shared by all tests and by each Noted<N>, so entries stay in it from one
// test to the next until something clears it.
std::vector<std::string>& Released() {
    static std::vector<std::string> released;
    return released;
}

// Services that note their release, and whether the store still listed them by then.
template <int N>
struct Noted {
    explicit Noted(WorldServices* owner = nullptr) : owner(owner) {}
    // The lookup runs inside the destructor, so it shows whether the store dropped the entry
    // before destroying the object. With a null owner, the flag is left alone.
    ~Noted() {
        Released().push_back("service " + std::to_string(N));
        if (owner) stillListed = owner->Find<Noted<N>>() != nullptr;
    }
    WorldServices* owner;
    // Static because the object is gone when the test reads it; each N has its own flag.
    static inline bool stillListed = false;
    int value = 0;
};

struct WorldServicesTest : ::testing::Test {
    // Runs before each test body, so releases noted by an earlier test, including those at the end
    // of its scope, are not counted again.
    WorldServicesTest() { Released().clear(); }
};

TEST_F(WorldServicesTest, EachTypeIsItsOwnKeyAndGetMakesOneOnlyOnFirstUse) {
    WorldServices services;
    EXPECT_EQ(services.Find<Noted<1>>(), nullptr);
    Noted<1>& first = services.Get<Noted<1>>();
    first.value = 7;
    EXPECT_EQ(&services.Get<Noted<1>>(), &first) << "a second Get finds the same one";
    EXPECT_EQ(services.Find<Noted<2>>(), nullptr) << "another type is another key";
    services.Get<Noted<2>>().value = 9;
    // Both values are read after the second service was made: adding one leaves the other as it
    // was.
    EXPECT_EQ(services.Find<Noted<1>>()->value, 7);
    EXPECT_EQ(services.Find<Noted<2>>()->value, 9);
    EXPECT_EQ(services.Count(), 2u);
}

TEST_F(WorldServicesTest, AddReplacesAndReleaseTakesOneOut) {
    WorldServices services;
    services.Get<Noted<1>>().value = 1;
    // The replacement exists before Add runs, so the single entry expected below is the old
    // object's.
    services.Add(std::make_unique<Noted<1>>()).value = 2;
    EXPECT_EQ(Released(), (std::vector<std::string>{"service 1"})) << "the old one goes first";
    EXPECT_EQ(services.Find<Noted<1>>()->value, 2);
    EXPECT_EQ(services.Count(), 1u);

    services.Release<Noted<1>>();
    EXPECT_EQ(services.Find<Noted<1>>(), nullptr);
    EXPECT_EQ(services.Count(), 0u);
    services.Release<Noted<1>>();  // nothing left: nothing happens
    // One entry from the replacement in Add and one from the first Release; the second Release
    // adds none.
    EXPECT_EQ(Released().size(), 2u);
}

TEST_F(WorldServicesTest, ClearReleasesTheLastMadeFirstEachOutOfTheStoreBeforeItGoes) {
    WorldServices services;
    services.Add(std::make_unique<Noted<1>>(&services));
    services.Add(std::make_unique<Noted<2>>(&services));
    services.Add(std::make_unique<Noted<3>>(&services));
    // Set to true first, so the check below passes only if the destructor really ran its lookup
    // and wrote false.
    Noted<1>::stillListed = true;
    services.Clear();
    EXPECT_EQ(Released(), (std::vector<std::string>{"service 3", "service 2", "service 1"}));
    EXPECT_FALSE(Noted<1>::stillListed);
    EXPECT_EQ(services.Count(), 0u);
}

TEST_F(WorldServicesTest, AWorldReleasesItsServicesWithItAndTwoWorldsShareNone) {
    // Held by pointer so it can be destroyed while the second world is still alive.
    auto first = std::make_unique<World>();
    World second;
    first->Services().Get<Noted<1>>().value = 1;
    EXPECT_EQ(second.Services().Find<Noted<1>>(), nullptr);
    second.Services().Get<Noted<1>>().value = 2;
    EXPECT_EQ(first->Services().Find<Noted<1>>()->value, 1);

    first.reset();
    // Both worlds hold a Noted<1>, so a second entry here would mean the other world's service
    // went too.
    EXPECT_EQ(Released(), (std::vector<std::string>{"service 1"}));
    ASSERT_NE(second.Services().Find<Noted<1>>(), nullptr);
    EXPECT_EQ(second.Services().Find<Noted<1>>()->value, 2);
}

}  // namespace
