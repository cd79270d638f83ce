#include "platform/render/gl/Texture.h"

#include <algorithm>
#include <cstring>

#include "platform/render/MipChain.h"

namespace Platform {

Texture::~Texture() {
    if (_texture) Gl().DeleteTextures(1, &_texture);
}

namespace {

// GL's count of levels down to 1 x 1: one more than the times the longer side halves.
GLsizei FullLevelCount(int width, int height) {
    GLsizei levels = 1;
    for (int side = std::max(width, height); side > 1; side /= 2) ++levels;
    return levels;
}

}  // namespace

void Texture::Upload(const RgbaImage& image, bool lowerLeftOrigin, bool mipmaps) {
    // The storage is fixed once made, so an upload that comes again starts a fresh texture.
    if (_texture) Gl().DeleteTextures(1, &_texture);
    Gl().GenTextures(1, &_texture);
    Gl().ActiveTexture(GL_TEXTURE0);
    Gl().BindTexture(GL_TEXTURE_2D, _texture);
    Gl().PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL takes the first row given as t = 0.
    RgbaImage flipped;
    if (lowerLeftOrigin) {
        flipped.width = image.width;
        flipped.height = image.height;
        flipped.pixels.resize(image.pixels.size());
        const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
        for (int y = 0; y < image.height; ++y)
            std::memcpy(flipped.pixels.data() + static_cast<std::size_t>(y) * stride,
                        image.pixels.data() + static_cast<std::size_t>(image.height - 1 - y) * stride, stride);
    }
    const RgbaImage& base = lowerLeftOrigin ? flipped : image;
    _size = {static_cast<float>(image.width), static_cast<float>(image.height)};
    if (base.width <= 0 || base.height <= 0) return;  // nothing to store; drawing it shows nothing
    // Every level's storage at once: the driver never has to grow the texture level by level.
    const GLsizei levels = mipmaps ? FullLevelCount(base.width, base.height) : 1;
    Gl().TexStorage2D(GL_TEXTURE_2D, levels, GL_RGBA8, base.width, base.height);
    Gl().TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, base.width, base.height, GL_RGBA, GL_UNSIGNED_BYTE, base.pixels.data());
    // The levels are made here, not by glGenerateMipmap: a software driver compiles a blit
    // program for that on first use, which cost start-up about 30 ms.
    RgbaImage level;
    const RgbaImage* above = &base;
    for (GLint index = 1; index < levels; ++index) {
        level = HalvedImage(*above);
        Gl().TexSubImage2D(GL_TEXTURE_2D, index, 0, 0, level.width, level.height, GL_RGBA, GL_UNSIGNED_BYTE,
                           level.pixels.data());
        above = &level;
    }
    Gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    Gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    Gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    Gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void Texture::Bind() const {
    Gl().ActiveTexture(GL_TEXTURE0);
    Gl().BindTexture(GL_TEXTURE_2D, _texture);
}

}  // namespace Platform
