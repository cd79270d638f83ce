// Draws the HUD sprite atlas (a hand-marker disc, a ring and a countdown badge) and writes it as
// a PNG with its atlas file, so the shipped picture is made from code rather than kept by hand.
//   make-ui-atlas [FOLDER]     (default: assets/resources/Common/UI/Atlas; writes Hud.png, Hud.json)

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/device/ArgumentParser.h"
#include "platform/render/PngFile.h"
#include "platform/render/RgbaImage.h"

namespace {

using Platform::RgbaImage;

constexpr int Cell = 128;
constexpr float Centre = Cell / 2.0f;
// Samples per pixel side, so edges are smooth at the sizes the markers are drawn.
constexpr int Samples = 4;

struct Colour {
    float r, g, b, a;
};

// What a cell shows at a point measured from its centre, in pixels.
using Shape = std::function<Colour(float distance)>;

struct CellSprite {
    std::string name;
    Shape shape;
};

Colour Clear() { return {0, 0, 0, 0}; }

Colour Disc(float distance) { return distance <= 58 ? Colour{1, 1, 1, 1} : Clear(); }

Colour Ring(float distance) { return distance <= 58 && distance >= 46 ? Colour{1, 1, 1, 1} : Clear(); }

// A dark face for the countdown digit with a light rim, so it reads over any backdrop.
Colour Badge(float distance) {
    if (distance <= 52) return {0.12f, 0.12f, 0.16f, 0.8f};
    if (distance <= 60) return {1, 1, 1, 1};
    return Clear();
}

// Averages the samples in premultiplied form so the soft edge keeps the shape's own colour.
void DrawCell(RgbaImage& image, int column, const Shape& shape) {
    for (int y = 0; y < Cell; ++y)
        for (int x = 0; x < Cell; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < Samples; ++sy)
                for (int sx = 0; sx < Samples; ++sx) {
                    const float px = x + (sx + 0.5f) / Samples - Centre;
                    const float py = y + (sy + 0.5f) / Samples - Centre;
                    const Colour c = shape(std::sqrt(px * px + py * py));
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            constexpr float count = Samples * Samples;
            std::uint8_t* p = image.At(column * Cell + x, y);
            const auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
            p[0] = a > 0 ? byte(r / a) : 0;
            p[1] = a > 0 ? byte(g / a) : 0;
            p[2] = a > 0 ? byte(b / a) : 0;
            p[3] = byte(a / count);
        }
}

}  // namespace

int main(int argc, char** argv) {
    std::string folder = "assets/resources/Common/UI/Atlas";
    Platform::ArgumentParser parser(
        "make-ui-atlas", "Draws the HUD sprite atlas and writes FOLDER/Hud.png with its atlas file Hud.json.");
    parser.Positional("FOLDER", "where the files go (default: " + folder + ")", folder);
    if (const auto exit = parser.ParseMain(argc, argv)) return *exit;

    const std::vector<CellSprite> sprites = {{"HandMarker", Disc}, {"Ring", Ring}, {"CountdownBadge", Badge}};
    RgbaImage image;
    image.Resize(Cell * static_cast<int>(sprites.size()), Cell);
    // Ordered, so the file lists the sprites left to right as they sit in the picture.
    nlohmann::ordered_json atlas = {{"texture", "Hud.png"}, {"sprites", nlohmann::ordered_json::object()}};
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        DrawCell(image, static_cast<int>(i), sprites[i].shape);
        atlas["sprites"][sprites[i].name] = {static_cast<int>(i) * Cell, 0, Cell, Cell};
    }

    std::string error;
    if (!Platform::PngFile::Write(folder + "/Hud.png", image, error)) {
        std::fprintf(stderr, "make-ui-atlas: %s\n", error.c_str());
        return 1;
    }
    std::ofstream out(folder + "/Hud.json", std::ios::binary);
    out << atlas.dump(2) << "\n";
    if (!out.flush()) {
        std::fprintf(stderr, "make-ui-atlas: %s/Hud.json cannot be written\n", folder.c_str());
        return 1;
    }
    std::printf("wrote %s/Hud.png and %s/Hud.json\n", folder.c_str(), folder.c_str());
    return 0;
}
