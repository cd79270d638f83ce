// The built-in primitive meshes: each fills the unit box, faces outwards, has unit normals
// that agree with its faces, and encloses the volume its shape should.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/render/PrimitiveGeometry.h"

using namespace Platform;
using Primitive = MeshRenderer::Primitive;

namespace {

// The signed volume enclosed by the triangles (positive when they face outwards).
float EnclosedVolume(const MeshGeometry& mesh) {
    float volume = 0;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vec3& a = mesh.positions[mesh.indices[i]];
        const Vec3& b = mesh.positions[mesh.indices[i + 1]];
        const Vec3& c = mesh.positions[mesh.indices[i + 2]];
        volume += glm::dot(a, glm::cross(b, c)) / 6.0f;
    }
    return volume;
}

// How much of a round shape's volume its facets may cut off: a polygon of n sides keeps
// n sin(2 pi / n) / (2 pi) of its circle, 0.974 at 16 sides, 0.900 at 8; a sphere loses that
// twice over, around and from pole to pole. The shadow's sphere of two rings is two cones on an
// octagon, 0.707 / 3 = 0.236 of the ball's 0.524: 0.45 of it.
constexpr float FacetLoss = 0.08f;
constexpr float ShadowFacetLoss = 0.56f;

// The volume enclosed is a little less than the ideal shape's, never more.
void ExpectFacetedVolume(float actual, float ideal, float loss = FacetLoss) {
    EXPECT_LE(actual, ideal + 1e-5f);
    EXPECT_GE(actual, ideal * (1 - loss));
}

// The lit meshes and the coarser shadow stand-ins hold the same shape rules.
struct DetailCase {
    MeshDetail detail;
    const char* name;
    float facetLoss;
};
const DetailCase Details[] = {
    {LitDetail, "lit", FacetLoss},
    {ShadowDetail, "shadow", ShadowFacetLoss},
};

struct ShapeCase {
    Primitive primitive;
    const char* name;
    float volume;  // of the ideal shape in the unit box
    bool closed;
};

const ShapeCase Shapes[] = {
    {Primitive::Box, "box", 1.0f, true},
    {Primitive::Sphere, "sphere", Pi / 6, true},
    {Primitive::Capsule, "capsule (caps half the height: a sphere)", Pi / 6, true},
    {Primitive::Cylinder, "cylinder", Pi / 4, true},
    {Primitive::Cone, "cone", Pi / 12, true},
    {Primitive::Plane, "plane", 0, false},
};

TEST(PrimitiveGeometryTest, EveryShapeFillsTheUnitBoxAndFacesOutwards) {
    for (const DetailCase& detail : Details)
        for (const ShapeCase& shape : Shapes) {
            SCOPED_TRACE(std::string(detail.name) + " " + shape.name);
            const MeshGeometry mesh = BuildPrimitiveGeometry(shape.primitive, detail.detail);
            ASSERT_FALSE(mesh.indices.empty());
            ASSERT_EQ(mesh.indices.size() % 3, 0u);
            ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
            EXPECT_LT(mesh.positions.size(), 65536u) << "indices are 16 bits";

            const float flatY = shape.primitive == Primitive::Plane ? 0.0f : 0.5f;
            EXPECT_NEAR(mesh.boundsMax.x, 0.5f, 1e-5f);
            EXPECT_NEAR(mesh.boundsMin.x, -0.5f, 1e-5f);
            EXPECT_NEAR(mesh.boundsMax.y, flatY, 1e-5f);
            EXPECT_NEAR(mesh.boundsMin.y, -flatY, 1e-5f);
            EXPECT_NEAR(mesh.boundsMax.z, 0.5f, 0.01f);  // a polygon of 8 or 16 sides has a corner at 90 degrees
            EXPECT_NEAR(mesh.boundsMin.z, -0.5f, 0.01f);

            for (const Vec3& n : mesh.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
            for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
                const std::uint16_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
                ASSERT_LT(std::max({a, b, c}), mesh.positions.size());
                const Vec3 face =
                    glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
                ASSERT_GT(glm::length(face), 0) << "degenerate triangle " << i / 3;
                // Every shape is convex around the origin: faces point away from it.
                const Vec3 centroid = (mesh.positions[a] + mesh.positions[b] + mesh.positions[c]) / 3.0f;
                if (shape.closed) {
                    EXPECT_GT(glm::dot(face, centroid), 0) << "triangle " << i / 3 << " faces inwards";
                }
                // Vertex normals lean the same way as the face they belong to.
                EXPECT_GT(glm::dot(face, mesh.normals[a] + mesh.normals[b] + mesh.normals[c]), 0);
            }
            if (shape.closed) {
                ExpectFacetedVolume(EnclosedVolume(mesh), shape.volume, detail.facetLoss);
            }
        }
}

TEST(PrimitiveGeometryTest, ShadowStandInsOfRoundShapesTakeFarFewerTriangles) {
    // A sphere of 16 facets and 8 rings has 16 * 8 * 2 triangles less the 2 * 16 that meet at the
    // poles (224); of 8 facets and 2 rings (two cones), 8 * 2 * 2 - 2 * 8 = 16.
    struct Case {
        Primitive primitive;
        std::size_t lit, shadow;
    };
    const Case cases[] = {
        {Primitive::Sphere, 224, 16},
        {Primitive::Capsule, 224, 16},  // a capsule of caps half its height is that sphere
        {Primitive::Cylinder, 64, 32},  // the side's 2 per facet and a disc's 1 at each end
        {Primitive::Cone, 32, 16},      // one per facet on the side (the tip's half is empty) and the base
        {Primitive::Box, 12, 12},       // nothing round to save on
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BuildPrimitiveGeometry(c.primitive, LitDetail).indices.size() / 3, c.lit);
        EXPECT_EQ(BuildPrimitiveGeometry(c.primitive, ShadowDetail).indices.size() / 3, c.shadow);
    }
    // A capsule with a straight band adds 2 triangles per facet: 256 lit, 32 for its shadow.
    EXPECT_EQ(BuildCapsuleGeometry(0.25f, LitDetail).indices.size() / 3, 256u);
    EXPECT_EQ(BuildCapsuleGeometry(0.25f, ShadowDetail).indices.size() / 3, 32u);
}

TEST(PrimitiveGeometryTest, ThePlaneFacesUp) {
    const MeshGeometry plane = BuildPrimitiveGeometry(Primitive::Plane);
    for (std::size_t i = 0; i < plane.indices.size(); i += 3) {
        const Vec3& a = plane.positions[plane.indices[i]];
        const Vec3 face =
            glm::cross(plane.positions[plane.indices[i + 1]] - a, plane.positions[plane.indices[i + 2]] - a);
        EXPECT_GT(face.y, 0);
    }
    EXPECT_NEAR(plane.boundsMax.z - plane.boundsMin.z, 1.0f, 1e-6f);
}

TEST(PrimitiveGeometryTest, CapsuleCapsKeepTheirRoundnessWhateverTheHeight) {
    struct Case {
        Vec3 size;
        float capHeight;
    };
    const Case cases[] = {
        {{1, 2, 1}, 0.25f},       // the usual capsule: caps of radius 0.5 on a 2 m body
        {{0.2f, 1, 0.3f}, 0.1f},  // radius from the narrower side
        {{1, 1, 1}, 0.5f},        // no straight part: a sphere
        {{2, 1, 2}, 0.5f},        // wider than tall: still at most a sphere
        {{1, 0, 1}, 0.5f},        // no height: nothing to stretch
    };
    for (const Case& c : cases) EXPECT_NEAR(CapsuleCapHeight(c.size), c.capHeight, 1e-6f);

    const MeshGeometry capsule = BuildCapsuleGeometry(0.25f);
    // A capsule of radius 0.5 and 2 m scaled into the unit box: a cylinder of 1 m and two
    // half-balls, divided by the 2 m height.
    ExpectFacetedVolume(EnclosedVolume(capsule), (Pi * 0.25f * 1.0f + 4.0f / 3.0f * Pi * 0.125f) / 2.0f);
    EXPECT_NEAR(capsule.boundsMax.y, 0.5f, 1e-5f);
    // The straight band's vertices sit at the full radius between the caps.
    int onBand = 0;
    for (const Vec3& p : capsule.positions)
        if (std::abs(p.y) <= 0.25f + 1e-5f && std::abs(std::hypot(p.x, p.z) - 0.5f) < 1e-4f) ++onBand;
    EXPECT_GE(onBand, 32);
}

}  // namespace
