#include "platform/render/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/World.h"
#include "platform/render/PointerMapping.h"
#include "platform/render/WindowPlacement.h"
#include "platform/render/gl/GlFunctions.h"
#include "platform/resources/RgbaImage.h"

namespace Platform {
namespace {

constexpr const char* OffscreenDriver = "offscreen";
// The frame most window managers draw, assumed until the real one is known (it is only reported
// once the window is on screen).
constexpr WindowFrame UsualFrame{32, 0, 0, 0};
// How long WaitForEvents sleeps at most, so a paused loop still looks round now and then.
constexpr int WaitMilliseconds = 250;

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
    int samples = 0;  // asked for, then what the context got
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

    // Window points onto the screen the renderer stretches over the window.
    PointerMapping Pointers() const { return {Size(), Screen::Size()}; }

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

    // The window manager's frame around the picture, once it is known.
    WindowFrame Frame() const {
        int top = 0, left = 0, bottom = 0, right = 0;
        if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0 || top <= 0) return UsualFrame;
        return {top, left, bottom, right};
    }

    // Sizes and moves the window inside its display's usable area; returns the frame assumed.
    WindowFrame PlaceOnDisplay(int width, int height, const WindowFrame& frame) {
        const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
        SDL_Rect usable;
        if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return frame;  // keep the size asked for
        const DesktopRect placed = PlaceWindow(width, height, {usable.x, usable.y, usable.w, usable.h}, frame);
        SDL_SetWindowSize(window, placed.width, placed.height);
        SDL_SetWindowPosition(window, placed.x, placed.y);
        Log::Info(fmt::format(
            "window {} x {} at {}, {} (asked {} x {}; the display's usable area is {} x {} at {}, {})", placed.width,
            placed.height, placed.x, placed.y, width, height, usable.w, usable.h, usable.x, usable.y));
        return frame;
    }

    // Places the hidden window, shows it, and places it again if its real frame differs from
    // the one assumed.
    void ShowPlaced(int width, int height) {
#if defined(__EMSCRIPTEN__)
        // A page's canvas has no frame or display to fit: the page's style gives its size.
        (void)width;
        (void)height;
        SDL_ShowWindow(window);
        return;
#endif
        const WindowFrame assumed = PlaceOnDisplay(width, height, UsualFrame);
        SDL_ShowWindow(window);
        SDL_PumpEvents();
        const WindowFrame real = Frame();
        if (real.top != assumed.top || real.left != assumed.left || real.bottom != assumed.bottom ||
            real.right != assumed.right)
            PlaceOnDisplay(width, height, real);
    }

    // Creates the window and its context, trying the multisampling asked for first: some drivers
    // refuse it.
    // An on-screen window starts hidden so it never shows at a size or place that does not fit.
    bool CreateSurface(const std::string& title, int width, int height, std::string& error) {
        const Uint32 flags =
            SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | (offscreen ? 0 : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        const int asked = samples > 1 ? samples : 0;
        const int attempts[] = {asked, 0};
        for (int i = 0; i < (asked > 0 ? 2 : 1); ++i) {
            const int tried = attempts[i];
            samples = tried;
            RequestEs30Context(tried);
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

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height, std::string& error, int samples) {
    return Create(title, width, height, false, samples, error);
}

std::unique_ptr<Window> Window::OpenOffscreen(int width, int height, std::string& error, int samples) {
    return Create("Quiver offscreen", width, height, true, samples, error);
}

std::unique_ptr<Window> Window::Create(const std::string& title, int width, int height, bool offscreen, int samples,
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
    impl->samples = samples;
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
    if (!offscreen) impl->ShowPlaced(width, height);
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
                         _impl->Pointers().FromWindowPoint(
                             {static_cast<float>(event.button.x), static_cast<float>(event.button.y)})});
                    break;
                case SDL_MOUSEMOTION:
                    if (event.motion.which == SDL_TOUCH_MOUSEID) break;
                    input.Queue({PointerEvent::Device::Mouse, PointerEvent::Action::Move, 0,
                                 _impl->Pointers().FromWindowPoint(
                                     {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)})});
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: {
                    const PointerEvent::Action action = event.type == SDL_FINGERDOWN ? PointerEvent::Action::Down
                                                        : event.type == SDL_FINGERUP ? PointerEvent::Action::Up
                                                                                     : PointerEvent::Action::Move;
                    input.Queue({PointerEvent::Device::Finger, action, static_cast<int>(event.tfinger.fingerId),
                                 _impl->Pointers().FromWindowFraction({event.tfinger.x, event.tfinger.y})});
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

bool Window::IsPaused() const { return _impl->paused; }

void Window::WaitForEvents() { SDL_WaitEventTimeout(nullptr, WaitMilliseconds); }

bool Window::SetIcon(const RgbaImage& image, std::string& error) {
    if (image.width < 1 || image.height < 1) {
        error = "the icon is empty";
        return false;
    }
    // The surface only borrows the pixels; the window library copies them for the icon.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.pixels.data()), image.width, image.height,
                                           32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = SDL_GetError();
        return false;
    }
    SDL_SetWindowIcon(_impl->window, surface);
    SDL_FreeSurface(surface);
    return true;
}

void Window::Present() {
    SDL_GL_SwapWindow(_impl->window);
    // An offscreen surface's swap shows nothing and waits for nothing, so nothing paces the
    // driver: a software driver then queues frame after frame, and keeps their memory, for as long
    // as the run lasts (gigabytes over a few thousand frames). Finishing the frame here keeps a
    // long headless run's memory flat; a window's swap paces itself.
    if (_impl->offscreen) Gl().Finish();
}

void Window::Present(const Rgba& background) {
    Gl().ClearColor(background.r, background.g, background.b, 1.0f);
    Gl().Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    Present();
}

void Window::WaitForGpu() { Gl().Finish(); }

Vec2 Window::Size() const { return _impl->Size(); }

Vec2 Window::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_impl->window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

bool Window::IsOffscreen() const { return _impl->offscreen; }

int Window::Samples() const { return _impl->samples; }

const std::string& Window::ContextDescription() const { return _impl->description; }

}  // namespace Platform
