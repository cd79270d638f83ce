#pragma once
// An RGBA texture in GPU memory.

#include "platform/core/Math.h"
#include "platform/render/gl/GlFunctions.h"
#include "platform/resources/RgbaImage.h"

namespace Platform {

class Texture {
public:
    Texture() = default;
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Uploads the image with linear filtering and, on request, mipmaps for drawing it smaller
    // (made on the CPU, see MipChain.h). With lowerLeftOrigin, texture coordinates count from
    // the image's lower-left corner (as sprite regions do); without, from its top-left (as the
    // glyph atlas does). Uploading again replaces the GL texture (Id() changes).
    void Upload(const RgbaImage& image, bool lowerLeftOrigin, bool mipmaps);
    // Binds it to texture unit 0.
    void Bind() const;
    GLuint Id() const { return _texture; }
    // Width and height in pixels.
    Vec2 Size() const { return _size; }

private:
    GLuint _texture = 0;
    Vec2 _size{0, 0};
};

}  // namespace Platform
