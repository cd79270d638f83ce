#include "platform/render/Window.h"

#include <SDL.h>

#include "platform/core/World.h"

namespace Platform {

struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool paused = false;

    ~Impl() {
        if (renderer) SDL_DestroyRenderer(renderer);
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

    void SetPaused(World& world, bool value) {
        if (paused == value) return;
        paused = value;
        world.QueueAppPause(value);
    }
};

Window::Window(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}
Window::~Window() = default;

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height, std::string& error) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers arrive as touches, never as a second mouse
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl->window) {
        error = SDL_GetError();
        return nullptr;
    }
    impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!impl->renderer) impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl->renderer) {
        error = SDL_GetError();
        return nullptr;
    }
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
                case SDL_QUIT: open = false; break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
                    input.Queue({PointerEvent::Device::Mouse,
                                 event.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Action::Down : PointerEvent::Action::Up, 0,
                                 _impl->FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y))});
                    break;
                case SDL_MOUSEMOTION:
                    if (event.motion.which == SDL_TOUCH_MOUSEID) break;
                    input.Queue({PointerEvent::Device::Mouse, PointerEvent::Action::Move, 0,
                                 _impl->FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))});
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: {
                    const Vec2 size = _impl->Size();
                    const PointerEvent::Action action = event.type == SDL_FINGERDOWN   ? PointerEvent::Action::Down
                                                        : event.type == SDL_FINGERUP ? PointerEvent::Action::Up
                                                                                     : PointerEvent::Action::Move;
                    input.Queue({PointerEvent::Device::Finger, action, static_cast<int>(event.tfinger.fingerId),
                                 {event.tfinger.x * size.x, (1.0f - event.tfinger.y) * size.y}});
                    break;
                }
                case SDL_APP_WILLENTERBACKGROUND: _impl->SetPaused(world, true); break;
                case SDL_APP_DIDENTERFOREGROUND: _impl->SetPaused(world, false); break;
                case SDL_WINDOWEVENT:
                    if (event.window.event == SDL_WINDOWEVENT_MINIMIZED || event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                        _impl->SetPaused(world, true);
                    else if (event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                        _impl->SetPaused(world, false);
                    break;
                default: break;
            }
        }
    }
    if (SDL_GetNumTouchDevices() > 0) input.SetHasTouchDevice(true);
    return open;
}

void Window::Present(const Rgba& background) {
    auto channel = [](float v) { return static_cast<Uint8>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f); };
    SDL_SetRenderDrawColor(_impl->renderer, channel(background.r), channel(background.g), channel(background.b), 255);
    SDL_RenderClear(_impl->renderer);
    SDL_RenderPresent(_impl->renderer);
}

Vec2 Window::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_impl->renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace Platform
