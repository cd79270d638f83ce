#pragma once
// Where the game's window goes on a desktop: inside the display's usable area (the screen less
// its panels and task bars), title bar and borders included, so close and minimise stay in reach.
// A window that does not fit is scaled down in its own proportion, never cropped or stretched.
// Pure arithmetic, so it is tested without a display.

namespace Platform {

// A rectangle in the desktop's coordinates: origin top left, y down, as window systems count.
struct DesktopRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const DesktopRect&) const = default;
};

// The window manager's frame around a window's picture: title bar on top, borders elsewhere.
struct WindowFrame {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

// The picture's rectangle (the window without its frame) for a window that wants width x height:
// that size when it fits inside usable with the frame around it, else the largest size of the
// same proportion that does (rounded down, at least 1 x 1); centred in the room the frame leaves.
DesktopRect PlaceWindow(int width, int height, const DesktopRect& usable, const WindowFrame& frame);

}  // namespace Platform
