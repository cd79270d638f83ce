#pragma once
// A triangle mesh in GPU buffers: interleaved positions and normals, 16-bit indices.

#include "platform/render/PrimitiveGeometry.h"
#include "platform/render/gl/GlFunctions.h"

namespace Platform {

class GpuMesh {
public:
    // Vertex attribute slots every mesh program binds.
    static constexpr GLuint PositionSlot = 0;
    static constexpr GLuint NormalSlot = 1;

    GpuMesh() = default;
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Uploads the geometry, replacing what was there.
    void Upload(const MeshGeometry& geometry);
    // Draws every triangle with the current program.
    void Draw() const;
    // Binds the mesh's vertex layout, for callers that add per-instance attributes to it.
    void Bind() const;
    // Draws count instances with the current program and layout (after Bind).
    void DrawInstances(int count) const;
    // The local bounds, for the ground-shadow test.
    const Vec3& BoundsMin() const { return _boundsMin; }
    const Vec3& BoundsMax() const { return _boundsMax; }
    // Number of triangles, for the benchmark's comparison.
    int TriangleCount() const { return _indexCount / 3; }

private:
    void Release();

    GLuint _vertexArray = 0;
    GLuint _vertexBuffer = 0;
    GLuint _indexBuffer = 0;
    GLsizei _indexCount = 0;
    Vec3 _boundsMin{0, 0, 0};
    Vec3 _boundsMax{0, 0, 0};
};

}  // namespace Platform
