#pragma once
// Draws the UI canvases over the frame, in screen pixels: canvases by sorting order (ties in
// the order found), each canvas's graphics in hierarchy order. Images are their rectangle in the
// tint colour, textured by their sprite when one is set (a sprite named in an atlas is looked up
// on the image's first draw); texts are glyph quads from the glyph atlas.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/GlyphAtlas.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TextLayout.h"
#include "platform/render/gl/DynamicBuffer.h"
#include "platform/render/gl/ShaderProgram.h"
#include "platform/render/gl/Texture.h"

namespace Platform {

class Canvas;
class Graphic;
class Image;
class Text;

class UiPass {
public:
    UiPass() = default;
    ~UiPass();
    UiPass(const UiPass&) = delete;
    UiPass& operator=(const UiPass&) = delete;

    // Compiles the program (or takes it from programs, when given) and bakes the font's glyphs;
    // false with error when the program fails. A font that cannot be read is logged and only
    // leaves texts undrawn.
    bool Build(const std::string& fontFile, std::string& error, ProgramBinaryCache* programs = nullptr);
    // Draws the root canvases of the list over whatever is in the frame; pixelScale turns
    // screen pixels (touch coordinates) into drawable pixels.
    void Draw(std::vector<Canvas*>& canvases, const Vec2& drawableSize, float pixelScale, RenderStats& stats);

private:
    struct Vertex {
        Vec2 position;
        Vec2 uv;
        Rgba color;
    };
    struct Batch {
        const Texture* texture;
        GLsizei first;
        GLsizei count;
        // Plain rectangles of full opacity: drawn without blending, which gives the same pixels
        // (the colour replaces what is under it either way) for less work a pixel.
        bool opaque;
    };

    void AddImage(Image& image, float pixelScale);
    void AddText(const Text& text, float pixelScale);
    // Gives the image its named sprite from the atlas resource, or says once why it draws as a
    // plain rectangle.
    void LookUpSprite(Image& image);
    void AddQuad(const Texture& texture, const Vec2 corners[4], const Vec2& uvLowerLeft, const Vec2& uvUpperRight,
                 const Rgba& color);
    // The texture of a sprite's image resource, loaded on first use; null (logged once) when it
    // cannot be read.
    const Texture* SpriteTexture(const std::string& resourcePath);

    ShaderProgram _program;
    GLint _viewportSize = -1, _textureUnit = -1;
    // The same for quads of the white texture: no texture fetch for every pixel of a rectangle.
    ShaderProgram _plainProgram;
    GLint _plainViewportSize = -1;
    GLuint _layout = 0;
    DynamicBuffer _vertices;
    Texture _white;
    Texture _glyphTexture;
    GlyphAtlas _atlas;
    bool _hasFont = false;
    std::map<std::string, std::unique_ptr<Texture>> _sprites;

    // Scratch reused every frame.
    std::vector<Graphic*> _graphics;
    std::vector<GlyphQuad> _glyphs;
    std::vector<Vertex> _vertexScratch;
    std::vector<Batch> _batches;
};

}  // namespace Platform
