#include "platform/render/gl/Texture.h"

#include <cstring>
#include <vector>

namespace Platform {

Texture::~Texture() {
    if (_texture) Gl().DeleteTextures(1, &_texture);
}

void Texture::Upload(const RgbaImage& image, bool lowerLeftOrigin, bool mipmaps) {
    if (!_texture) Gl().GenTextures(1, &_texture);
    Gl().ActiveTexture(GL_TEXTURE0);
    Gl().BindTexture(GL_TEXTURE_2D, _texture);
    Gl().PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL takes the first row given as t = 0.
    const std::uint8_t* rows = image.pixels.data();
    std::vector<std::uint8_t> flipped;
    if (lowerLeftOrigin) {
        const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
        flipped.resize(image.pixels.size());
        for (int y = 0; y < image.height; ++y)
            std::memcpy(flipped.data() + static_cast<std::size_t>(y) * stride,
                        image.pixels.data() + static_cast<std::size_t>(image.height - 1 - y) * stride, stride);
        rows = flipped.data();
    }
    Gl().TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rows);
    Gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    Gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    Gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    Gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (mipmaps) Gl().GenerateMipmap(GL_TEXTURE_2D);
    _size = {static_cast<float>(image.width), static_cast<float>(image.height)};
}

void Texture::Bind() const {
    Gl().ActiveTexture(GL_TEXTURE0);
    Gl().BindTexture(GL_TEXTURE_2D, _texture);
}

}  // namespace Platform
