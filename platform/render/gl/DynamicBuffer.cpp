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
    if (bytes > _capacity) {
        // Room for growth, so a slowly growing scene does not reallocate every frame.
        _capacity = bytes + bytes / 2;
        Gl().BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes > 0) Gl().BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace Platform
