#include "platform/render/Window.h"

#include <SDL.h>

#include <cstring>

#include "platform/core/World.h"
#include "platform/render/Screen.h"
#include "platform/render/gl/GlFunctions.h"

namespace Platform {
namespace {

constexpr const char* OffscreenDriver = "offscreen";

void* ResolveGl(const char* name) { return SDL_GL_GetProcAddress(name); }

// Once a GL library is loaded, the video subsystem and the library stay up for the rest of the
// run (one reference to each that is never given back): another surface then costs no reload,
// and unloading Mesa's driver would strand memory its own globals still point to, which leak
// checkers then blame on whoever ran the program.
void KeepGlLoaded() {
    static bool kept = false;
    if (kept || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    if (SDL_GL_LoadLibrary(nullptr) == 0)
        kept = true;
    else
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void RequestEs30Context(int samples) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // the ground shadows draw each pixel once through it
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
}

}  // namespace

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool offscreen = false;
    bool paused = false;
    std::string description;

    ~Impl() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    Vec2 Size() const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        return {static_cast<float>(w), static_cast<float>(h)};
    }

    // Window pixels have the origin at the top left; the game's at the bottom left.
    Vec2 FromWindow(float x, float y) const { return {x, Size().y - y}; }

    // The screen the game sees is the window, in the pixels touches arrive in.
    void UpdateScreenSize() const {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        if (w > 0 && h > 0) Screen::SetSize(w, h);
    }

    void SetPaused(World& world, bool value) {
        if (paused == value) return;
        paused = value;
        world.QueueAppPause(value);
    }

    // Creates the window and its context, trying multisampling first: some drivers refuse it.
    bool CreateSurface(const std::string& title, int width, int height, std::string& error) {
        const Uint32 flags =
            SDL_WINDOW_OPENGL | (offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        for (int samples : {4, 0}) {
            RequestEs30Context(samples);
            window =
                SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
            if (window) context = SDL_GL_CreateContext(window);
            if (context) return true;
            error = SDL_GetError();
            if (window) SDL_DestroyWindow(window);
            window = nullptr;
        }
        error = "no OpenGL ES 3.0 context can be created (" + error + ")";
        return false;
    }

    bool LoadFunctions(std::string& error) {
        if (SDL_GL_MakeCurrent(window, context) != 0) {
            error = std::string("the OpenGL ES context cannot be made current (") + SDL_GetError() + ")";
            return false;
        }
        if (!Gl().Load(&ResolveGl, error)) return false;
        const auto* version = reinterpret_cast<const char*>(Gl().GetString(GL_VERSION));
        const auto* renderer = reinterpret_cast<const char*>(Gl().GetString(GL_RENDERER));
        if (!version || std::strncmp(version, "OpenGL ES 3.", 12) != 0) {
            error = std::string("the context is not OpenGL ES 3 but '") + (version ? version : "unknown") + "'";
            return false;
        }
        description = std::string(version) + " (" + (renderer ? renderer : "unknown renderer") + ")";
        SDL_GL_SetSwapInterval(offscreen ? 0 : 1);
        return true;
    }
};

Window::Window(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
Window::~Window() = default;

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height, std::string& error) {
    return Create(title, width, height, false, error);
}

std::unique_ptr<Window> Window::OpenOffscreen(int width, int height, std::string& error) {
    return Create("Quiver offscreen", width, height, true, error);
}

std::unique_ptr<Window> Window::Create(const std::string& title, int width, int height, bool offscreen,
                                       std::string& error) {
    if (width < 1 || height < 1) {
        error = "a window needs a size of at least 1 x 1 pixels";
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers arrive as touches, never as a second mouse
    // Offscreen surfaces always use the offscreen driver, whatever the environment asks for:
    // screenshots then need no display and come out the same on every machine.
    if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, OffscreenDriver, SDL_HINT_OVERRIDE);
    const int initialised = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (offscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (initialised != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->offscreen = offscreen;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (offscreen && (!driver || std::strcmp(driver, OffscreenDriver) != 0)) {
        error = std::string("an offscreen surface needs the offscreen video driver, but '") +
                (driver ? driver : "none") + "' is already running";
        return nullptr;
    }
    if (!offscreen && driver && std::strcmp(driver, OffscreenDriver) == 0) {
        error = "there is no display (only the offscreen video driver started)";
        return nullptr;
    }
    KeepGlLoaded();
    if (!impl->CreateSurface(title, width, height, error) || !impl->LoadFunctions(error)) return nullptr;
    impl->UpdateScreenSize();
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

bool Window::PumpEvents(World& world) {
    Input& input = world.GetInput();
    bool open = true;
    SDL_Event event;
    // A single poll can miss an event that arrives while the queue is read; drain twice.
    for (int pass = 0; pass < 2; ++pass) {
        SDL_PumpEvents();
        while (SDL_PollEvent(&event)) {
            switch (event.type) {
                case SDL_QUIT:
                    open = false;
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
                    input.Queue(
                        {PointerEvent::Device::Mouse,
                         event.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Action::Down : PointerEvent::Action::Up, 0,
                         _impl->FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y))});
                    break;
                case SDL_MOUSEMOTION:
                    if (event.motion.which == SDL_TOUCH_MOUSEID) break;
                    input.Queue(
                        {PointerEvent::Device::Mouse, PointerEvent::Action::Move, 0,
                         _impl->FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))});
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: {
                    const Vec2 size = _impl->Size();
                    const PointerEvent::Action action = event.type == SDL_FINGERDOWN ? PointerEvent::Action::Down
                                                        : event.type == SDL_FINGERUP ? PointerEvent::Action::Up
                                                                                     : PointerEvent::Action::Move;
                    input.Queue({PointerEvent::Device::Finger,
                                 action,
                                 static_cast<int>(event.tfinger.fingerId),
                                 {event.tfinger.x * size.x, (1.0f - event.tfinger.y) * size.y}});
                    break;
                }
                case SDL_APP_WILLENTERBACKGROUND:
                    _impl->SetPaused(world, true);
                    break;
                case SDL_APP_DIDENTERFOREGROUND:
                    _impl->SetPaused(world, false);
                    break;
                case SDL_WINDOWEVENT:
                    if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) _impl->UpdateScreenSize();
                    if (event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                        event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                        _impl->SetPaused(world, true);
                    else if (event.window.event == SDL_WINDOWEVENT_RESTORED ||
                             event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                        _impl->SetPaused(world, false);
                    break;
                default:
                    break;
            }
        }
    }
    if (SDL_GetNumTouchDevices() > 0) input.SetHasTouchDevice(true);
    return open;
}

void Window::Present() { SDL_GL_SwapWindow(_impl->window); }

void Window::Present(const Rgba& background) {
    Gl().ClearColor(background.r, background.g, background.b, 1.0f);
    Gl().Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    Present();
}

void Window::WaitForGpu() { Gl().Finish(); }

Vec2 Window::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_impl->window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

bool Window::IsOffscreen() const { return _impl->offscreen; }

const std::string& Window::ContextDescription() const { return _impl->description; }

}  // namespace Platform
