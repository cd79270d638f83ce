/*
 * Copies mesh geometry into GPU buffers and draws it, either once or as many instances. Upload
 * records the buffers and attribute layout in a vertex array object, so drawing later needs just
 * that one object bound. The object owns its GL handles: Upload frees the previous ones first and
 * the destructor frees the last ones, so both need the context current once something has been
 * uploaded.
 */
#include "platform/render/gl/GpuMesh.h"

#include <vector>

namespace Platform {

GpuMesh::~GpuMesh() { Release(); }

// A zero handle means nothing was created, so a mesh that was never uploaded makes no GL call here
// and can be destroyed before the table is loaded. Zeroing the handles makes a second call
// harmless.
void GpuMesh::Release() {
    if (_vertexArray) Gl().DeleteVertexArrays(1, &_vertexArray);
    if (_vertexBuffer) Gl().DeleteBuffers(1, &_vertexBuffer);
    if (_indexBuffer) Gl().DeleteBuffers(1, &_indexBuffer);
    _vertexArray = _vertexBuffer = _indexBuffer = 0;
    _indexCount = 0;
}

// Expects one normal for each position, since both arrays are read with the same index. The
// indices are 16-bit, so they can address vertices 0 to 65535.
void GpuMesh::Upload(const MeshGeometry& geometry) {
    Release();
    std::vector<float> interleaved;
    interleaved.reserve(geometry.positions.size() * 6);
    for (std::size_t i = 0; i < geometry.positions.size(); ++i) {
        const Vec3& p = geometry.positions[i];
        const Vec3& n = geometry.normals[i];
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    Gl().GenVertexArrays(1, &_vertexArray);
    // Bound before the index buffer because the element-array binding is stored in the vertex
    // array that is current at the time; Draw relies on finding it there.
    Gl().BindVertexArray(_vertexArray);
    Gl().GenBuffers(1, &_vertexBuffer);
    Gl().BindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    Gl().BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
                    GL_STATIC_DRAW);
    Gl().GenBuffers(1, &_indexBuffer);
    Gl().BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    Gl().BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.indices.size() * sizeof(std::uint16_t)),
                    geometry.indices.data(), GL_STATIC_DRAW);
    // Six floats make 24 bytes per vertex: the position starts at byte 0 and the normal at byte
    // 12.
    const GLsizei stride = 6 * sizeof(float);
    Gl().EnableVertexAttribArray(PositionSlot);
    Gl().VertexAttribPointer(PositionSlot, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    Gl().EnableVertexAttribArray(NormalSlot);
    Gl().VertexAttribPointer(NormalSlot, 3, GL_FLOAT, GL_FALSE, stride,
                             reinterpret_cast<const void*>(3 * sizeof(float)));
    // Unbound so that a later index-buffer binding elsewhere cannot replace the one stored in this
    // mesh's layout.
    Gl().BindVertexArray(0);
    _indexCount = static_cast<GLsizei>(geometry.indices.size());
    _boundsMin = geometry.boundsMin;
    _boundsMax = geometry.boundsMax;
}

void GpuMesh::Bind() const { Gl().BindVertexArray(_vertexArray); }

// Reads the indices from the bound vertex array, so without Bind it would draw from whichever mesh
// was bound last.
void GpuMesh::DrawInstances(int count) const {
    Gl().DrawElementsInstanced(GL_TRIANGLES, _indexCount, GL_UNSIGNED_SHORT, nullptr, count);
}

void GpuMesh::Draw() const {
    Gl().BindVertexArray(_vertexArray);
    Gl().DrawElements(GL_TRIANGLES, _indexCount, GL_UNSIGNED_SHORT, nullptr);
}

}  // namespace Platform
