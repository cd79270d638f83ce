#include "platform/render/gl/DynamicBuffer.h"

namespace Platform {

DynamicBuffer::~DynamicBuffer() {
    if (_buffer) Gl().DeleteBuffers(1, &_buffer);
}

void DynamicBuffer::Bind() {
    if (!_buffer) Gl().GenBuffers(1, &_buffer);
    Gl().BindBuffer(GL_ARRAY_BUFFER, _buffer);
}

void DynamicBuffer::Fill(const void* data, std::size_t bytes) {
    Bind();
    // Room for growth, so a slowly growing scene keeps one size of storage.
    if (bytes > _capacity) _capacity = bytes + bytes / 2;
    if (bytes == 0 || _capacity == 0) return;
    // Orphans the old storage before writing: the GPU may still be reading it for an earlier
    // draw, and writing over it would make the driver wait (mobile GPUs and WebGL above all).
    // The driver hands out fresh storage of the same size and frees the old once it is read.
    Gl().BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity), nullptr, GL_STREAM_DRAW);
    Gl().BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace Platform
