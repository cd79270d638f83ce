/*
 * Draw collects the world once into a draw list, then plays it through three passes that share one
 * set of frame counts: meshes and effects once for each camera, the UI once at the end. Create
 * builds the passes and joins the world last, and the destructor leaves it. Capture reads back
 * what Draw left in the window's framebuffer and refuses until a first Draw has finished.
 */
#include "platform/render/Renderer.h"

#include <cstring>
#include <filesystem>

#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/device/DataFolder.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/GlyphAtlasBake.h"
#include "platform/render/Window.h"
#include "platform/render/gl/CameraView.h"
#include "platform/render/gl/EffectPass.h"
#include "platform/render/gl/GlFunctions.h"
#include "platform/render/gl/MeshPass.h"
#include "platform/render/gl/ProgramBinaryCache.h"
#include "platform/render/gl/UiPass.h"
#include "platform/resources/PngFile.h"

namespace Platform {
namespace {

// The product applies the world-to-camera matrix first and the projection second, so it takes
// world points straight to clip space.
CameraView ViewOf(const Camera& camera) {
    const Transform& transform = camera.GetTransform();
    CameraView view;
    view.viewProjection = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    view.position = transform.Position();
    view.forward = transform.Forward();
    view.right = transform.Right();
    view.up = transform.Up();
    return view;
}

}  // namespace

struct Renderer::Passes {
    DrawList list;
    MeshPass meshes;
    EffectPass effects;
    UiPass ui;
};

Renderer::Renderer(World& world, Window& window) : _world(world), _window(window) {}

// This also runs when Create gives up before AddSystem, so RemoveSystem must accept a system that
// never joined.
Renderer::~Renderer() { _world.RemoveSystem(*this); }

void Renderer::StartPreparing() { GlyphAtlasBake::Start(GlyphAtlas::DefaultFontFile()); }

std::unique_ptr<Renderer> Renderer::Create(World& world, Window& window, std::string& error) {
    // The constructor is private, which std::make_unique cannot reach.
    std::unique_ptr<Renderer> renderer(new Renderer(world, window));
    renderer->_passes = std::make_unique<Passes>();
    Passes& passes = *renderer->_passes;
    // Linked programs are kept in the data folder: a second launch on this device skips compiling.
    ProgramBinaryCache programs((std::filesystem::path(DataFolder::Path()) / ProgramFolder).string());
    // The first pass that fails stops the chain with its message in error, and returning destroys
    // whatever was built so far.
    if (!passes.meshes.Build(error, &programs) || !passes.effects.Build(error, &programs) ||
        !passes.ui.Build(GlyphAtlas::DefaultFontFile(), error, &programs))
        return nullptr;
    // GL keeps an error until it is asked for, so one raised earlier in this context and never
    // read also ends up here.
    if (const GLenum problem = Gl().GetError(); problem != GL_NO_ERROR) {
        error = "setting up the renderer raised GL error " + std::to_string(problem);
        return nullptr;
    }
    // Joining comes last, so a failed set-up never leaves the world holding a system it would
    // step.
    world.AddSystem(FrameStage::Render, *renderer);
    return renderer;
}

void Renderer::Step(float /*deltaTime*/) {
    if (_enabled) Draw();
}

void Renderer::Draw() {
    Passes& passes = *_passes;
    const Vec2 drawable = _window.DrawableSize();
    // Drawable pixels per screen pixel: a drawable 1080 wide over a screen 540 wide gives 2.
    const float pixelScale = drawable.x / static_cast<float>(Screen::Width(_world));
    // The passes add to these counts, so they start from zero each frame.
    _stats = {};
    passes.list.Gather(_world);

    Gl().Viewport(0, 0, static_cast<GLsizei>(drawable.x), static_cast<GLsizei>(drawable.y));
    // Clearing obeys the write masks; with either one left off by an earlier pass, old depth or
    // stencil values would survive the clears below.
    Gl().DepthMask(GL_TRUE);
    Gl().StencilMask(0xFF);
    Gl().ClearDepthf(1.0f);
    Gl().ClearStencil(0);
    const auto& cameras = passes.list.Cameras();
    if (cameras.empty()) {
        Gl().ClearColor(_background.r, _background.g, _background.b, 1.0f);
        Gl().Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    for (std::size_t i = 0; i < cameras.size(); ++i) {
        const Camera& camera = *cameras[i];
        // Later cameras keep the colour already drawn and clear only depth and stencil, so their
        // picture lands on top of the earlier ones.
        GLbitfield clear = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
        if (i == 0) {
            const Rgba& background = camera.BackgroundColor();
            Gl().ClearColor(background.r, background.g, background.b, 1.0f);
            clear |= GL_COLOR_BUFFER_BIT;
        }
        Gl().Clear(clear);
        const CameraView view = ViewOf(camera);
        passes.meshes.Prepare(passes.list.Meshes(), view, _lighting);
        // Opaque meshes go first, so that translucent ones blend over finished colours.
        passes.meshes.DrawOpaque(_stats);
        passes.meshes.DrawTranslucent(_stats);
        passes.effects.DrawLines(passes.list.Lines(), view, _stats);
        passes.effects.DrawParticles(passes.list.ParticleSystems(), view, _stats);
        ++_stats.cameras;
    }
    // Outside the loop, so the UI is drawn once, even when there is no camera.
    passes.ui.Draw(passes.list.Canvases(), drawable, pixelScale, _stats);
    Gl().BindVertexArray(0);
    _drawn = true;
}

bool Renderer::Capture(RgbaImage& image) const {
    if (!_drawn) return false;
    const Vec2 drawable = _window.DrawableSize();
    const int width = static_cast<int>(drawable.x);
    const int height = static_cast<int>(drawable.y);
    if (width < 1 || height < 1) return false;
    RgbaImage bottomUp;
    bottomUp.Resize(width, height);
    Gl().PixelStorei(GL_PACK_ALIGNMENT, 1);
    Gl().ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.pixels.data());
    if (Gl().GetError() != GL_NO_ERROR) return false;
    image.Resize(width, height);
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    // GL returns the bottom row first: at height 3, row 0 of image takes row 2 of bottomUp.
    for (int y = 0; y < height; ++y) std::memcpy(image.At(0, y), bottomUp.At(0, height - 1 - y), stride);
    // Blending can leave other alpha values in the framebuffer; bytes 3, 7, 11 and so on are made
    // opaque.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return true;
}

bool Renderer::SaveScreenshot(const std::string& path, std::string& error) const {
    RgbaImage image;
    if (!Capture(image)) {
        error = "no frame has been drawn to save as '" + path + "'";
        return false;
    }
    return PngFile::Write(path, image, error);
}

}  // namespace Platform
