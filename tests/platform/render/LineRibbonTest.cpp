// Line ribbons: as wide as the line everywhere, turned to face the camera, coloured per point,
// and no triangles for what cannot be drawn.

#include <gtest/gtest.h>

#include "platform/render/LineRibbon.h"

using namespace Platform;

namespace {

const Rgba Red{1, 0, 0, 1};
const Rgba Blue{0, 0, 1, 1};

TEST(LineRibbonTest, ASegmentBecomesTwoTrianglesFacingTheCamera) {
    std::vector<RibbonVertex> out;
    const Vec3 camera(0, 5, 0);
    LineRibbon::Build({{-1, 0, 0}, {1, 0, 0}}, {Red, Blue}, 0.2f, camera, out);
    ASSERT_EQ(out.size(), 6u);
    for (const RibbonVertex& v : out) {
        // Looking down at a line along x, the ribbon spreads along z.
        EXPECT_NEAR(v.position.y, 0, 1e-6f);
        EXPECT_NEAR(std::abs(v.position.z), 0.1f, 1e-6f);
        EXPECT_EQ(v.color, v.position.x < 0 ? Red : Blue);
    }
    const Vec3 face = glm::cross(out[1].position - out[0].position, out[2].position - out[0].position);
    EXPECT_NEAR(std::abs(glm::normalize(face).y), 1, 1e-5f) << "the ribbon's plane faces the camera";
}

TEST(LineRibbonTest, BendsShareTheirCornersSoNoGapOpens) {
    std::vector<RibbonVertex> out;
    LineRibbon::Build({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}}, {Red, Red, Blue}, 0.1f, {0.5f, 10, 0.5f}, out);
    ASSERT_EQ(out.size(), 12u);
    // The first segment's far corners are the second segment's near corners.
    EXPECT_EQ(out[2].position, out[7].position);
    EXPECT_EQ(out[5].position, out[6].position);
    for (const RibbonVertex& v : out) {
        const float toLine =
            std::min(glm::length(Vec2(v.position.x, v.position.z) - Vec2(1, v.position.z)), std::abs(v.position.z));
        EXPECT_LE(toLine, 0.05f + 1e-5f) << "every corner lies within half the width of the line";
    }
}

TEST(LineRibbonTest, NothingToDrawAddsNothing) {
    struct Case {
        const char* what;
        std::vector<Vec3> points;
        std::vector<Rgba> colors;
        float width;
        std::size_t vertices;
    };
    const Case cases[] = {
        {"one point", {{0, 0, 0}}, {Red}, 0.1f, 0},
        {"zero width", {{0, 0, 0}, {1, 0, 0}}, {Red, Red}, 0, 0},
        {"too few colours", {{0, 0, 0}, {1, 0, 0}}, {Red}, 0.1f, 0},
        {"a repeated point is skipped", {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}}, {Red, Red, Red}, 0.1f, 6},
        {"viewed end-on", {{0, 0, 1}, {0, 0, 2}}, {Red, Red}, 0.1f, 6},
    };
    for (const Case& c : cases) {
        std::vector<RibbonVertex> out;
        LineRibbon::Build(c.points, c.colors, c.width, {0, 0, 0}, out);
        EXPECT_EQ(out.size(), c.vertices) << c.what;
        for (const RibbonVertex& v : out)
            EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y)) << c.what;
    }
}

}  // namespace
