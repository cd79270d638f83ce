// Draws the game's icon: an arrow caught in the hand-marker ring over the stage's sky and grass,
// in the colours the game draws them with. Made from code, like the HUD atlas, so it can be
// redrawn at any size.
//   make-icon [FILE] [--size N]     (default: assets/icons/quiver.png, 256 pixels)

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/device/ArgumentParser.h"
#include "platform/resources/PngFile.h"
#include "platform/resources/RgbaImage.h"

namespace {

// Samples per pixel side, so the edges stay smooth at small sizes.
constexpr int Samples = 4;

struct Colour {
    float r, g, b, a;
};

// Paints b over a.
Colour Over(const Colour& a, const Colour& b) {
    const float alpha = b.a + a.a * (1 - b.a);
    if (alpha <= 0) return {0, 0, 0, 0};
    auto mix = [&](float x, float y) { return (y * b.a + x * a.a * (1 - b.a)) / alpha; };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), alpha};
}

// Distance from p to the segment a-b, all in the icon's unit square.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

// The icon at a point of the unit square (x right, y down).
Colour IconAt(float x, float y) {
    // A rounded square, so it reads as an app icon on any panel.
    constexpr float Corner = 0.18f;
    const float cx = std::clamp(x, Corner, 1 - Corner), cy = std::clamp(y, Corner, 1 - Corner);
    if (std::hypot(x - cx, y - cy) > Corner) return {0, 0, 0, 0};

    // The stage: sky above the horizon, grass below, as the in-game scene shows them.
    Colour c = y < 0.62f ? Colour{0.53f, 0.72f, 0.86f, 1} : Colour{0.56f, 0.72f, 0.43f, 1};

    // The catch marker's white ring.
    const float ring = std::hypot(x - 0.5f, y - 0.5f);
    if (ring > 0.25f && ring < 0.31f) c = Over(c, {1, 1, 1, 0.95f});

    // The arrow, flying up to the right: a wooden shaft, a steel head, red fletching.
    constexpr float TailX = 0.16f, TailY = 0.84f, TipX = 0.80f, TipY = 0.20f;
    if (SegmentDistance(x, y, TailX, TailY, TipX - 0.05f, TipY + 0.05f) < 0.022f) c = Over(c, {0.45f, 0.30f, 0.16f, 1});
    // The head: a triangle pointing along the shaft.
    const float ux = (TipX - TailX), uy = (TipY - TailY);
    const float length = std::hypot(ux, uy);
    const float along = ((x - TipX) * ux + (y - TipY) * uy) / length;    // 0 at the tip, negative behind
    const float across = ((x - TipX) * -uy + (y - TipY) * ux) / length;  // sideways
    if (along < 0 && along > -0.14f && std::abs(across) < -along * 0.45f) c = Over(c, {0.25f, 0.27f, 0.30f, 1});
    // The fletching: two vanes just ahead of the tail.
    const float tailAlong = ((x - TailX) * ux + (y - TailY) * uy) / length;
    const float tailAcross = ((x - TailX) * -uy + (y - TailY) * ux) / length;
    if (tailAlong > 0.02f && tailAlong < 0.16f && std::abs(tailAcross) < 0.06f - (tailAlong - 0.02f) * 0.2f &&
        std::abs(tailAcross) > 0.015f)
        c = Over(c, {0.72f, 0.16f, 0.14f, 1});
    return c;
}

Platform::RgbaImage Draw(int size) {
    Platform::RgbaImage image;
    image.Resize(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Premultiplied averaging keeps the soft edges their own colour.
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < Samples; ++sy)
                for (int sx = 0; sx < Samples; ++sx) {
                    const Colour c = IconAt((x + (sx + 0.5f) / Samples) / size, (y + (sy + 0.5f) / Samples) / size);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            const auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
            std::uint8_t* p = image.At(x, y);
            p[0] = a > 0 ? byte(r / a) : 0;
            p[1] = a > 0 ? byte(g / a) : 0;
            p[2] = a > 0 ? byte(b / a) : 0;
            p[3] = byte(a / (Samples * Samples));
        }
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string sourceFile = "assets/icons/quiver.png";
    std::string file;
    int size = 256;
    Platform::ArgumentParser parser("make-icon", "Draws the game's icon as a square PNG file.");
    parser.WholeNumber("--size", "N", "the icon's side in pixels (default 256)", size, 16, 1024)
        .Positional("FILE", "where it goes (default, run in the game's source folder: " + sourceFile + ")", file);
    if (const auto exit = parser.ParseMain(argc, argv)) return *exit;
    if (file.empty()) {
        // The default only means something in the source tree; elsewhere (an installed tool run
        // from the home folder) the icon has nowhere obvious to go.
        std::error_code ignored;
        if (!std::filesystem::is_directory(std::filesystem::path(sourceFile).parent_path(), ignored)) {
            std::fprintf(stderr,
                         "%s: give the FILE to write to: there is no assets/icons folder here (see %s --help)\n",
                         parser.Program().c_str(), parser.Program().c_str());
            return 2;
        }
        file = sourceFile;
    }

    std::string error;
    if (!Platform::PngFile::Write(file, Draw(size), error)) {
        std::fprintf(stderr, "%s: %s\n", parser.Program().c_str(), error.c_str());
        return 1;
    }
    std::printf("wrote %s (%d x %d)\n", file.c_str(), size, size);
    return 0;
}
