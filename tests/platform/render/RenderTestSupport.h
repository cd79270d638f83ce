#pragma once
// Helpers shared by the render tests: a private asset folder, and vector comparisons.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Math.h"
#include "platform/resources/Resources.h"
#include "tests/support/TestSupport.h"

namespace RenderTest {

// An empty asset folder inside the test's own data folder, in force while the object lives.
class AssetFolder {
public:
    AssetFolder() : _root(_data.Path() + "/assets") {
        std::filesystem::create_directories(_root + "/resources");
        Platform::Resources::SetAssetRoot(_root);
    }
    ~AssetFolder() { Platform::Resources::SetAssetRoot(""); }
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;

    // Writes a template resource ("A/B" -> resources/A/B.json).
    void Template(const std::string& path, const std::string& json) const {
        const std::filesystem::path file = _root + "/resources/" + path + ".json";
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << json;
    }

private:
    QuiverTest::TempDataFolder _data;
    std::string _root;
};

inline void ExpectNear(const Platform::Vec3& actual, const Platform::Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline void ExpectNear(const Platform::Rgba& actual, const Platform::Rgba& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.r, expected.r, tolerance);
    EXPECT_NEAR(actual.g, expected.g, tolerance);
    EXPECT_NEAR(actual.b, expected.b, tolerance);
    EXPECT_NEAR(actual.a, expected.a, tolerance);
}

}  // namespace RenderTest
