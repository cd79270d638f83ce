#pragma once
// A vertex buffer refilled every frame, orphaning the storage an earlier draw may still read; it
// grows when a frame needs more room and otherwise keeps its size.

#include <cstddef>

#include "platform/render/gl/GlFunctions.h"

namespace Platform {

class DynamicBuffer {
public:
    DynamicBuffer() = default;
    ~DynamicBuffer();
    DynamicBuffer(const DynamicBuffer&) = delete;
    DynamicBuffer& operator=(const DynamicBuffer&) = delete;

    // Binds the buffer to GL_ARRAY_BUFFER (creating it on first use).
    void Bind();
    // Binds it and replaces its contents with bytes.
    void Fill(const void* data, std::size_t bytes);
    GLuint Id() const { return _buffer; }

private:
    GLuint _buffer = 0;
    std::size_t _capacity = 0;
};

}  // namespace Platform
