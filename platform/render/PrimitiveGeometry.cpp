/*
 * Generates the vertices, normals and indices of the box, sphere, capsule, cylinder, cone and
 * plane. Each mesh is made in one order: the detail is brought into range, a shape function fills
 * the mesh through a GeometryBuilder, and the bounds are taken last, once all vertices are in. The
 * shape functions supply only positions and rough outward normals, while the builder normalises
 * the normals, numbers the vertices and settles the winding. A vertex has to be added before a
 * triangle can name it.
 */
#include "platform/render/PrimitiveGeometry.h"

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {

constexpr float Radius = 0.5f;

// A division fit to build: at least a triangle around, and an even number of rings.
MeshDetail Sane(MeshDetail detail) {
    detail.segments = std::clamp(detail.segments, 3, 64);
    // Odd counts go up by one before the clamp: 5 becomes 6, and 33 becomes 34, then 32. The
    // limits also keep indices well within 16 bits, as the largest capsule has 36 rows of 65
    // vertices, 2340 in all.
    detail.rings = std::clamp(detail.rings + detail.rings % 2, 2, 32);
    return detail;
}

// Keeps a reference to the mesh it fills, so the mesh must outlive it. Successive calls append to
// the same mesh.
class GeometryBuilder {
public:
    GeometryBuilder(MeshGeometry& out, MeshDetail detail) : _out(out), _segments(detail.segments) {}

    std::uint16_t Vertex(const Vec3& position, const Vec3& normal) {
        _out.positions.push_back(position);
        // Callers may pass a normal of any length except zero, which cannot be normalised.
        _out.normals.push_back(glm::normalize(normal));
        return static_cast<std::uint16_t>(_out.positions.size() - 1);
    }

    // Adds a triangle facing the way its vertex normals point, whatever order it was given in;
    // a degenerate one (a corner at a pole or the cone's tip) is dropped.
    void Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
        const Vec3& pa = _out.positions[a];
        const Vec3 face = glm::cross(_out.positions[b] - pa, _out.positions[c] - pa);
        // This compares the squared length of the cross product, so it drops triangles whose
        // doubled area is under about 1e-6. An exact zero test could miss the bottom pole, where
        // the sine of a rounded pi is not quite 0.
        if (glm::dot(face, face) < 1e-12f) return;
        const Vec3 outward = _out.normals[a] + _out.normals[b] + _out.normals[c];
        if (glm::dot(face, outward) < 0) std::swap(b, c);
        _out.indices.insert(_out.indices.end(), {a, b, c});
    }

    // The corners must run around the edge in either direction, because the split is along the
    // diagonal from a to c.
    void Quad(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // A flat disc of the unit radius at height y, facing up (facing > 0) or down.
    void Disc(float y, float facing) {
        const Vec3 normal(0, facing, 0);
        const std::uint16_t centre = Vertex({0, y, 0}, normal);
        const std::uint16_t first = Vertex(Rim(0, y), normal);
        std::uint16_t previous = first;
        for (int s = 1; s <= _segments; ++s) {
            // The last triangle reuses the first rim vertex. That works because the whole disc
            // shares one normal; 16 segments give 17 vertices and 16 triangles.
            const std::uint16_t next = s == _segments ? first : Vertex(Rim(s, y), normal);
            Triangle(centre, previous, next);
            previous = next;
        }
    }

    // Rows of vertices around the y axis joined into quads; row(r, phi, position, normal) gives
    // row r at angle phi.
    template <class Row>
    void Lathe(int rows, Row row) {
        // Taken before any vertex is added, since the mesh may already hold other parts. Each row
        // has one vertex more than there are segments, so the last column repeats the first angle
        // and the quads need no wrap-around.
        const auto start = static_cast<std::uint16_t>(_out.positions.size());
        for (int r = 0; r <= rows; ++r)
            for (int s = 0; s <= _segments; ++s) {
                Vec3 position, normal;
                row(r, Angle(s), position, normal);
                Vertex(position, normal);
            }
        const int stride = _segments + 1;
        const auto at = [&](int r, int s) { return static_cast<std::uint16_t>(start + r * stride + s); };
        for (int r = 0; r < rows; ++r)
            for (int s = 0; s < _segments; ++s) Quad(at(r, s), at(r + 1, s), at(r + 1, s + 1), at(r, s + 1));
    }

    float Angle(int segment) const { return 2 * Pi * static_cast<float>(segment) / static_cast<float>(_segments); }
    Vec3 Rim(int segment, float y) const {
        return {Radius * std::cos(Angle(segment)), y, Radius * std::sin(Angle(segment))};
    }

private:
    MeshGeometry& _out;
    int _segments;
};

// Each face gets four vertices of its own, 24 in all, so normals stay flat and edges sharp. The
// same corner order serves both sides of an axis, and Triangle turns the faces on the negative
// side.
void BuildBox(GeometryBuilder& b) {
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            Vec3 normal(0), u(0), v(0);
            normal[axis] = side;
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            const Vec3 centre = normal * 0.5f;
            // The four Vertex calls may run in any order. Each index still reaches its own corner,
            // so only the numbering can differ.
            b.Quad(b.Vertex(centre - u - v, normal), b.Vertex(centre + u - v, normal), b.Vertex(centre + u + v, normal),
                   b.Vertex(centre - u + v, normal));
        }
}

// Two half-ellipsoid caps capHeight tall with a straight band between them; capHeight 0.5 is
// the sphere.
void BuildRounded(GeometryBuilder& b, float capHeight, int rings) {
    const int half = rings / 2;
    const float band = 0.5f - capHeight;  // half the straight band's height
    // The cap's normal is the gradient of its ellipsoid (radii 0.5, capHeight, 0.5).
    const auto capPoint = [&](int ring, float phi, float shift, Vec3& position, Vec3& normal) {
        // Ring 0 is the top pole and ring rings / 2 the equator, which is why the ring count must
        // be even.
        const float theta = Pi * static_cast<float>(ring) / static_cast<float>(rings);
        const Vec3 unit(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
        position = {unit.x * Radius, unit.y * capHeight + shift, unit.z * Radius};
        // Dividing by capHeight needs it above 0, which the callers ensure.
        normal = {unit.x / Radius, unit.y / capHeight, unit.z / Radius};
    };
    b.Lathe(half, [&](int row, float phi, Vec3& p, Vec3& n) { capPoint(row, phi, band, p, n); });
    // A sphere has no band, and building one would leave two rows of unused vertices. With
    // capHeight 0.25 the band runs from y 0.25 to -0.25.
    if (band > 1e-4f)
        b.Lathe(1, [&](int row, float phi, Vec3& position, Vec3& normal) {
            normal = {std::cos(phi), 0, std::sin(phi)};
            position = {normal.x * Radius, row == 0 ? band : -band, normal.z * Radius};
        });
    // Starts again at the equator, moved down by the band. The normals there are horizontal like
    // the band's, so shading runs smoothly across the joint.
    b.Lathe(half, [&](int row, float phi, Vec3& p, Vec3& n) { capPoint(row + half, phi, -band, p, n); });
}

void BuildCylinder(GeometryBuilder& b) {
    b.Lathe(1, [](int row, float phi, Vec3& position, Vec3& normal) {
        normal = {std::cos(phi), 0, std::sin(phi)};
        position = {normal.x * Radius, row == 0 ? 0.5f : -0.5f, normal.z * Radius};
    });
    // The caps add their own rim vertices instead of sharing the side's, which keeps the edge
    // sharp.
    b.Disc(0.5f, 1);
    b.Disc(-0.5f, -1);
}

void BuildCone(GeometryBuilder& b) {
    // The side's normal leans up by the slope: radius 0.5 over height 1.
    b.Lathe(1, [](int row, float phi, Vec3& position, Vec3& normal) {
        // Along the side x and z grow by 0.5 while y falls by 1, and 0.5 * 1 - 1 * 0.5 = 0, so
        // this is perpendicular to it. The tip is repeated per column, each copy with its own
        // normal.
        normal = {std::cos(phi), Radius, std::sin(phi)};
        position = row == 0 ? Vec3(0, 0.5f, 0) : Vec3(Radius * std::cos(phi), -0.5f, Radius * std::sin(phi));
    });
    b.Disc(-0.5f, -1);
}

void BuildPlane(GeometryBuilder& b) {
    const Vec3 up(0, 1, 0);
    b.Quad(b.Vertex({-0.5f, 0, -0.5f}, up), b.Vertex({0.5f, 0, -0.5f}, up), b.Vertex({0.5f, 0, 0.5f}, up),
           b.Vertex({-0.5f, 0, 0.5f}, up));
}

void ComputeBounds(MeshGeometry& mesh) {
    if (mesh.positions.empty()) return;
    // Starting from a real vertex rather than zero keeps the box tight. A cylinder of 3 segments,
    // for example, reaches only -0.25 on the negative x side.
    mesh.boundsMin = mesh.boundsMax = mesh.positions.front();
    for (const Vec3& p : mesh.positions) {
        mesh.boundsMin = glm::min(mesh.boundsMin, p);
        mesh.boundsMax = glm::max(mesh.boundsMax, p);
    }
}

}  // namespace

MeshGeometry BuildPrimitiveGeometry(MeshRenderer::Primitive primitive, MeshDetail detail) {
    if (primitive == MeshRenderer::Primitive::Capsule) return BuildCapsuleGeometry(0.5f, detail);
    detail = Sane(detail);
    MeshGeometry mesh;
    GeometryBuilder builder(mesh, detail);
    switch (primitive) {
        case MeshRenderer::Primitive::Box:
            BuildBox(builder);
            break;
        case MeshRenderer::Primitive::Sphere:
            BuildRounded(builder, 0.5f, detail.rings);
            break;
        case MeshRenderer::Primitive::Capsule:
            break;
        case MeshRenderer::Primitive::Cylinder:
            BuildCylinder(builder);
            break;
        case MeshRenderer::Primitive::Cone:
            BuildCone(builder);
            break;
        case MeshRenderer::Primitive::Plane:
            BuildPlane(builder);
            break;
    }
    ComputeBounds(mesh);
    return mesh;
}

MeshGeometry BuildCapsuleGeometry(float capHeight, MeshDetail detail) {
    detail = Sane(detail);
    MeshGeometry mesh;
    GeometryBuilder builder(mesh, detail);
    BuildRounded(builder, std::clamp(capHeight, 0.01f, 0.5f), detail.rings);
    ComputeBounds(mesh);
    return mesh;
}

float CapsuleCapHeight(const Vec3& size) {
    // Written as a negated test so that NaN also ends here, along with zero and negative heights,
    // before the division.
    if (!(size.y > 0)) return 0.5f;
    // Size (0.4, 2, 0.6) gives 0.4 * 0.5 / 2 = 0.1, which scaled by the height 2 is a cap of 0.2,
    // the smaller radius. A capsule wider than tall is held at 0.5.
    return std::clamp(std::min(std::abs(size.x), std::abs(size.z)) * 0.5f / std::abs(size.y), 0.01f, 0.5f);
}

}  // namespace Platform
