/*
 * Gathers the frame's UI into one vertex list and draws it batch by batch, after Build has made
 * the programs, the vertex layout and the textures. Draw lays out the canvases and hands their
 * graphics to AddImage and AddText, which both end in AddQuad; it appends six vertices and either
 * extends the last batch or starts another. Sprites are looked up and loaded during this
 * gathering, before the drawing state is set. The vertices are then uploaded together and drawn in
 * the order they were added, since later quads must cover earlier ones.
 */
#include "platform/render/gl/UiPass.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/GlyphAtlasBake.h"
#include "platform/render/gl/Shaders.h"
#include "platform/resources/PngFile.h"
#include "platform/resources/ResourcePath.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteAtlasLoader.h"
#include "platform/ui/Text.h"

namespace Platform {
namespace {

constexpr std::string_view ImageExtensions[] = {".png"};

// With a vertex buffer bound, GL reads the pointer argument as a byte offset into that buffer.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

// The programs and textures delete their GL objects in their own destructors. The GL context must
// still be current when this runs.
UiPass::~UiPass() {
    if (_layout) Gl().DeleteVertexArrays(1, &_layout);
}

bool UiPass::Build(const std::string& fontFile, std::string& error, ProgramBinaryCache* programs) {
    if (!_program.Build("UI", Shaders::UiVertex, Shaders::UiFragment, {"aPosition", "aUv", "aColor"}, error, programs))
        return false;
    _viewportSize = _program.Uniform("uViewportSize");
    _textureUnit = _program.Uniform("uTexture");
    // Plain rectangles: the vertex colour alone, with no texture to fetch (the white texture's
    // sample is exactly 1, so the pixels are those the textured program gives).
    if (!_plainProgram.Build("plain UI", Shaders::UiVertex, Shaders::VertexColorFragment,
                             {"aPosition", "aUv", "aColor"}, error, programs))
        return false;
    _plainViewportSize = _plainProgram.Uniform("uViewportSize");

    // One layout serves both programs, because both are built with the same attribute list and so
    // share locations 0, 1 and 2. The buffer is bound before the pointers are set, since each
    // pointer call records the buffer bound at that moment.
    Gl().GenVertexArrays(1, &_layout);
    Gl().BindVertexArray(_layout);
    _vertices.Bind();
    Gl().EnableVertexAttribArray(0);
    Gl().VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, position)));
    Gl().EnableVertexAttribArray(1);
    Gl().VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, uv)));
    Gl().EnableVertexAttribArray(2);
    Gl().VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, color)));
    Gl().BindVertexArray(0);

    // Beyond its one white texel, this texture's address is the mark by which AddQuad and Draw
    // recognise a plain rectangle.
    RgbaImage white;
    white.Resize(1, 1);
    std::fill(white.pixels.begin(), white.pixels.end(), std::uint8_t{255});
    _white.Upload(white, false, false);

    std::string fontError;
    // Baked on a thread of its own if Renderer::StartPreparing ran; here otherwise.
    _hasFont = GlyphAtlasBake::Take(fontFile, _atlas, fontError);
    if (_hasFont)
        _glyphTexture.Upload(_atlas.Image(), false, true);
    else
        Log::Error("UI text will not be drawn: " + fontError);
    return true;
}

const Texture* UiPass::SpriteTexture(const std::string& resourcePath) {
    const auto found = _sprites.find(resourcePath);
    if (found != _sprites.end()) return found->second.get();
    // The empty slot goes in before the checks, so a path that fails stays in the map as null:
    // later calls return that null at once, without reading the disk or logging again. Loaded
    // textures stay until the pass is destroyed, which keeps the pointers held by batches valid.
    std::unique_ptr<Texture>& slot = _sprites[resourcePath];
    const std::string problem = ResourcePath::Problem(resourcePath);
    if (!problem.empty()) {
        Log::Errorf("sprite texture '{}' is refused: {}", resourcePath, problem);
        return nullptr;
    }
    const auto file = ResourcePath::Locate(Resources::AssetRoot(), resourcePath, ImageExtensions);
    if (!file) {
        Log::Errorf("sprite texture '{}' has no .png file under '{}/resources'", resourcePath, Resources::AssetRoot());
        return nullptr;
    }
    std::string error;
    const auto image = PngFile::Read(*file, error);
    if (!image) {
        Log::Errorf("sprite texture '{}': {}", resourcePath, error);
        return nullptr;
    }
    slot = std::make_unique<Texture>();
    slot->Upload(*image, true, true);
    return slot.get();
}

void UiPass::AddQuad(const Texture& texture, const Vec2 corners[4], const Vec2& uvLowerLeft, const Vec2& uvUpperRight,
                     const Rgba& color) {
    // Corners run lower-left, upper-left, upper-right, lower-right.
    const Vertex v[4] = {{corners[0], uvLowerLeft, color},
                         {corners[1], {uvLowerLeft.x, uvUpperRight.y}, color},
                         {corners[2], uvUpperRight, color},
                         {corners[3], {uvUpperRight.x, uvLowerLeft.y}, color}};
    // Index of the quad's first vertex, taken before the insert. Two quads of one sprite followed
    // by an opaque plain rectangle give the batches (first 0, count 12) and (first 12, count 6).
    const auto first = static_cast<GLsizei>(_vertexScratch.size());
    _vertexScratch.insert(_vertexScratch.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
    // Only plain rectangles qualify: a sprite or glyph can have translucent texels even when its
    // tint has alpha 1. Only the last batch may grow, because joining an earlier one would change
    // the drawing order and break its run of consecutive vertices.
    const bool opaque = &texture == &_white && color.a >= 1.0f;
    if (!_batches.empty() && _batches.back().texture == &texture && _batches.back().opaque == opaque)
        _batches.back().count += 6;
    else
        _batches.push_back({&texture, first, 6, opaque});
}

void UiPass::AddImage(Image& image, float pixelScale) {
    const RectTransform* rect = image.GetRectTransform();
    // An invisible image leaves before the sprite lookup, so its atlas is not loaded until it is
    // drawn with some alpha.
    if (!rect || image.Color().a <= 0) return;
    if (image.NeedsSpriteLookup()) LookUpSprite(image);
    const auto world = rect->WorldCorners();
    const Vec2 corners[4] = {Vec2(world[0]) * pixelScale, Vec2(world[1]) * pixelScale, Vec2(world[2]) * pixelScale,
                             Vec2(world[3]) * pixelScale};
    const Texture* texture = &_white;
    Vec2 uvLowerLeft(0, 0), uvUpperRight(1, 1);
    if (const auto& sprite = image.GetSprite(); sprite && !sprite->texture.empty()) {
        // If the texture cannot be loaded, the white texture and the full 0 to 1 range stay, and
        // the image becomes a tinted rectangle.
        if (const Texture* loaded = SpriteTexture(sprite->texture)) {
            texture = loaded;
            // The lower bound of 1 prevents a division by zero for an empty image. In a 256 x 256
            // texture, a region at (128, 0) of size 64 x 32 runs from (0.5, 0) to (0.75, 0.125); a
            // region with a side of 0 or less means the whole texture.
            const Vec2 size = glm::max(loaded->Size(), Vec2(1));
            const bool whole = sprite->regionSize.x <= 0 || sprite->regionSize.y <= 0;
            uvLowerLeft = whole ? Vec2(0) : sprite->regionOrigin / size;
            uvUpperRight = whole ? Vec2(1) : (sprite->regionOrigin + sprite->regionSize) / size;
        }
    }
    AddQuad(*texture, corners, uvLowerLeft, uvUpperRight, image.Color());
}

// The lambda returns the reason for a failure, or an empty string once the image has its sprite.
// After a failed load it searches for the file only to choose between the "malformed" and "no
// .json file" messages.
void UiPass::LookUpSprite(Image& image) {
    InstallSpriteAtlasLoader();
    const std::string& atlasPath = image.AtlasPath();
    const auto why = [&]() -> std::string {
        if (atlasPath.empty()) return "it names no atlas";
        if (std::string problem = ResourcePath::Problem(atlasPath); !problem.empty())
            return fmt::format("atlas path '{}' is refused: {}", atlasPath, problem);
        const auto atlas = Resources::Load<SpriteAtlasResource>(atlasPath);
        if (atlas) {
            image.ResolveSprite(atlas->FindSprite(image.SpriteName()));
            return image.GetSprite() ? std::string() : fmt::format("atlas '{}' has no sprite of that name", atlasPath);
        }
        // A malformed file has been reported with its file, JSON path and problem already.
        if (ResourcePath::Locate(Resources::AssetRoot(), atlasPath, ResourcePath::TemplateExtensions))
            return fmt::format("atlas '{}' is malformed (its error is logged above)", atlasPath);
        return fmt::format("atlas '{}' has no .json file under '{}/resources'", atlasPath, Resources::AssetRoot());
    }();
    if (why.empty()) return;
    image.ResolveSprite(nullptr);
    Log::Warningf("image on '{}': sprite '{}' draws as a plain rectangle: {}", image.GetSceneObject().Name(),
                  image.SpriteName(), why);
}

void UiPass::AddText(const Text& text, float pixelScale) {
    const RectTransform* rect = text.GetRectTransform();
    if (!_hasFont || !rect || text.GetText().empty() || text.Color().a <= 0) return;
    _glyphs.clear();
    TextLayout::Lay(_atlas, text.GetText(), static_cast<float>(text.FontSize()), text.GetAlignment(), rect->Rect(),
                    _glyphs);
    // Glyphs are laid out in the rectangle's local space and each corner is transformed
    // separately, so text follows its rotation and scale. With a matrix that moves by (100, 50)
    // and a pixelScale of 2, local (10, 20) lands on (220, 140).
    const Mat4 toScreen = rect->GetTransform().LocalToWorldMatrix();
    const auto place = [&](float x, float y) { return Vec2(toScreen * Vec4(x, y, 0, 1)) * pixelScale; };
    for (const GlyphQuad& glyph : _glyphs) {
        const Vec2 corners[4] = {place(glyph.min.x, glyph.min.y), place(glyph.min.x, glyph.max.y),
                                 place(glyph.max.x, glyph.max.y), place(glyph.max.x, glyph.min.y)};
        AddQuad(_glyphTexture, corners, glyph.uvLowerLeft, glyph.uvUpperRight, text.Color());
    }
}

// Reorders the caller's vector in place. Canvases of equal sorting order are not swapped, so
// orders 2, 0, 2 become 0, 2, 2 with the two 2s as they were.
void UiPass::Draw(std::vector<Canvas*>& canvases, const Vec2& drawableSize, float pixelScale, RenderStats& stats) {
    _vertexScratch.clear();
    _batches.clear();
    // An insertion sort: stable like the draw order needs, and it allocates nothing.
    for (std::size_t i = 1; i < canvases.size(); ++i)
        for (std::size_t j = i; j > 0 && canvases[j - 1]->SortingOrder() > canvases[j]->SortingOrder(); --j)
            std::swap(canvases[j - 1], canvases[j]);
    for (Canvas* canvas : canvases) {
        // Layout comes first because AddImage and AddText read the rectangles it settles.
        canvas->UpdateLayout();
        _graphics.clear();
        canvas->GetGraphicsInDrawOrder(_graphics);
        for (Graphic* graphic : _graphics) {
            if (auto* image = dynamic_cast<Image*>(graphic))
                AddImage(*image, pixelScale);
            else if (const auto* text = dynamic_cast<const Text*>(graphic))
                AddText(*text, pixelScale);
        }
    }
    if (_vertexScratch.empty()) return;
    stats.uiQuads += static_cast<int>(_vertexScratch.size() / 6);

    // Uniform values belong to a program, so each needs its own viewport size. The textured
    // program goes last and is therefore the current one when the batches start.
    _plainProgram.Use();
    ShaderProgram::Set(_plainViewportSize, drawableSize);
    _program.Use();
    ShaderProgram::Set(_viewportSize, drawableSize);
    ShaderProgram::Set(_textureUnit, 0);
    // These two mirror the GL state so that it is changed only when a batch needs it. They must
    // agree with the Use above and the Enable(GL_BLEND) below, or the first batches would be drawn
    // in the wrong state.
    bool plain = false, blending = true;
    Gl().BindVertexArray(_layout);
    _vertices.Fill(_vertexScratch.data(), _vertexScratch.size() * sizeof(Vertex));
    // Without the depth test, order alone decides what is on top; without culling, a rectangle
    // mirrored by a negative scale still shows.
    Gl().Disable(GL_DEPTH_TEST);
    Gl().Disable(GL_CULL_FACE);
    Gl().Enable(GL_BLEND);
    // Alpha has its own source factor, GL_ONE, so an opaque frame stays opaque: alpha 0.5 over 1
    // gives 0.5 + 0.5 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5 = 0.75.
    Gl().BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const Batch& batch : _batches) {
        const bool plainBatch = batch.texture == &_white;
        if (plainBatch != plain) {
            (plainBatch ? _plainProgram : _program).Use();
            plain = plainBatch;
        }
        if (!plainBatch) batch.texture->Bind();
        // Blending should be the opposite of opaque, so equal values mean the state is wrong for
        // this batch and has to flip.
        if (batch.opaque == blending) {
            blending = !batch.opaque;
            if (blending)
                Gl().Enable(GL_BLEND);
            else
                Gl().Disable(GL_BLEND);
        }
        Gl().DrawArrays(GL_TRIANGLES, batch.first, batch.count);
        ++stats.drawCalls;
        stats.triangles += batch.count / 3;
    }
    // Leaves blending off, and depth test and culling on, for whatever draws next. The program,
    // vertex array, blend function and last texture stay as they are.
    Gl().Disable(GL_BLEND);
    Gl().Enable(GL_DEPTH_TEST);
    Gl().Enable(GL_CULL_FACE);
}

}  // namespace Platform
