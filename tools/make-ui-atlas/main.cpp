// Draws the game's UI sprite atlases and writes each as a PNG with its atlas file, so the shipped
// pictures are made from code rather than kept by hand:
//   Hud     a hand-marker disc, a ring and a countdown badge (128 pixel cells);
//   Ingame  the in-game canvas: the body-part marker, the left and right catch-hand markers, the
//           hand that follows the finger, the count-down badge, a soft glow, the title arrow,
//           the home screen's sound and vibration buttons (on and off), the teaching hint's
//           pointing finger and the outline of the hand that follows the finger.
//   make-ui-atlas [FOLDER]     (default: assets/resources/Common/UI/Atlas of the source folder it
//                               is run in; writes <Atlas>.png and <Atlas>.json for each)
// Both files are written like saves (a temporary file renamed into place), so a full disk leaves
// the old files as they were, never an empty or cut one.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/device/ArgumentParser.h"
#include "platform/device/AtomicFile.h"
#include "platform/resources/PngFile.h"
#include "platform/resources/RgbaImage.h"

namespace {

using Platform::RgbaImage;

// Samples per pixel side, so edges are smooth at the sizes the sprites are drawn.
constexpr int Samples = 4;

struct Colour {
    float r, g, b, a;
};

// What a sprite shows at a point measured from its centre in pixels, y up.
using Shape = std::function<Colour(float x, float y)>;

struct SpriteCell {
    std::string name;
    int width;
    int height;
    Shape shape;
};

struct Atlas {
    std::string name;
    std::vector<SpriteCell> sprites;
};

Colour Clear() { return {0, 0, 0, 0}; }
Colour White(float alpha = 1) { return {1, 1, 1, alpha}; }

// A shape that only depends on the distance from the centre.
Shape Radial(std::function<Colour(float distance)> ofDistance) {
    return [ofDistance](float x, float y) { return ofDistance(std::sqrt(x * x + y * y)); };
}

// ---- The Hud atlas (unchanged pictures) ----

Colour Disc(float distance) { return distance <= 58 ? White() : Clear(); }

Colour Ring(float distance) { return distance <= 58 && distance >= 46 ? White() : Clear(); }

// A dark face for the countdown digit with a light rim, so it reads over any backdrop.
Colour Badge(float distance) {
    if (distance <= 52) return {0.12f, 0.12f, 0.16f, 0.8f};
    if (distance <= 60) return {1, 1, 1, 1};
    return Clear();
}

// ---- Signed distances for the in-game pictures (negative inside) ----

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// A segment from (ax, ay) to (bx, by) thickened by radius.
float Capsule(float x, float y, float ax, float ay, float bx, float by, float radius) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return Length(px - dx * t, py - dy * t) - radius;
}

// A box of half size (hx, hy) around (cx, cy) with corners rounded by radius.
float RoundBox(float x, float y, float cx, float cy, float hx, float hy, float radius) {
    const float qx = std::abs(x - cx) - hx + radius, qy = std::abs(y - cy) - hy + radius;
    return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// An open hand seen from its back, fingers up, in units where it spans about -1..1; the thumb
// points to +x (a left hand), or to -x when mirrored (a right hand).
float Hand(float x, float y, bool mirrored) {
    if (mirrored) x = -x;
    float d = RoundBox(x, y, 0, -0.28f, 0.42f, 0.36f, 0.18f);              // palm
    d = std::min(d, RoundBox(x, y, 0.02f, -0.78f, 0.28f, 0.22f, 0.1f));    // wrist
    d = std::min(d, Capsule(x, y, -0.30f, 0.02f, -0.40f, 0.70f, 0.105f));  // index
    d = std::min(d, Capsule(x, y, -0.10f, 0.06f, -0.12f, 0.88f, 0.11f));   // middle
    d = std::min(d, Capsule(x, y, 0.11f, 0.04f, 0.14f, 0.80f, 0.105f));    // ring
    d = std::min(d, Capsule(x, y, 0.30f, -0.02f, 0.40f, 0.56f, 0.095f));   // little
    d = std::min(d, Capsule(x, y, 0.30f, -0.45f, 0.76f, -0.02f, 0.12f));   // thumb
    return d;
}

// The catch marker: a bold ring with a faint face and a hand inside, so the pair reads as a left
// and a right hand at a glance. White: the template tints each hand its own colour.
Shape CatchMarker(bool rightHand) {
    return [rightHand](float x, float y) {
        const float distance = Length(x, y);
        if (distance > 122) return Clear();
        if (distance >= 100) return White();
        const float hand = Hand(x / 62, (y + 6) / 62, rightHand);
        if (hand <= 0) return White();
        return White(0.22f);
    };
}

// The body-part marker of the dodge: a ring with a dot in the middle.
Colour PartMarker(float distance) {
    if (distance > 122) return Clear();
    if (distance >= 98) return White();
    if (distance <= 30) return White();
    return White(0.2f);
}

// The hand that follows the finger: a light hand with a dark outline, readable on sky and sand.
Colour Pointer(float x, float y) {
    const float d = Hand(x / 108, (y + 10) / 108, false) * 108;
    if (d <= 0) return White();
    if (d <= 9) return {0.12f, 0.10f, 0.10f, 0.9f};
    return Clear();
}

// The count-down's face: dark and a little see-through, with a light rim.
Colour CountdownFace(float distance) {
    if (distance <= 104) return {0.10f, 0.11f, 0.15f, 0.82f};
    if (distance <= 122) return White();
    return Clear();
}

// A soft round light, bright in the middle and fading to nothing at the edge (title glow).
Colour Glow(float distance) {
    const float t = std::clamp(1 - distance / 126, 0.0f, 1.0f);
    return White(t * t);
}

// The title's arrow, pointing right: shaft, head and fletching, in a 512 x 96 cell.
Colour TitleArrow(float x, float y) {
    float d = RoundBox(x, y, -20, 0, 200, 5, 3);  // shaft
    // Head: a triangle from x = 170 to 250, half height 30 at its base.
    const float along = (x - 170) / 80;
    if (along >= 0 && along <= 1 && std::abs(y) <= 30 * (1 - along)) d = std::min(d, -1.0f);
    // Fletching: two slanted vanes at the tail.
    for (float side : {1.0f, -1.0f}) d = std::min(d, Capsule(x, y, -215, 0, -185, side * 26, 6));
    for (float side : {1.0f, -1.0f}) d = std::min(d, Capsule(x, y, -190, 0, -160, side * 26, 6));
    return d <= 0 ? White() : Clear();
}

// ---- The home screen's switch buttons and the teaching hint's finger ----

// A round button: the count-down's dark face and light rim with a glyph inside, white where the
// glyph is (glyph: signed distance, negative inside) and dimmed to alpha `glyphAlpha`.
Colour RoundButton(float x, float y, float glyph, float glyphAlpha) {
    const float distance = Length(x, y);
    if (distance > 122) return Clear();
    if (distance > 106) return White();
    if (glyph <= 0) return {glyphAlpha, glyphAlpha, glyphAlpha, 1};
    return {0.10f, 0.11f, 0.15f, 0.82f};
}

// A loudspeaker facing right: the box and its cone.
float Speaker(float x, float y) {
    float d = RoundBox(x, y, -40, 0, 14, 20, 4);
    // The cone widens from half height 20 at x = -26 to 46 at x = 8.
    const float along = (x + 26) / 34;
    if (along >= 0 && along <= 1 && std::abs(y) <= 20 + 26 * along) d = std::min(d, -1.0f);
    return d;
}

// Two arcs of sound in front of the speaker.
float Waves(float x, float y) {
    float d = 1e9f;
    const float angle = std::atan2(y, x - 8);
    if (std::abs(angle) > 0.8f) return d;
    for (const float radius : {30.0f, 54.0f}) d = std::min(d, std::abs(Length(x - 8, y) - radius) - 6);
    return d;
}

// A bold diagonal stroke from top left to bottom right: the "off" of a switch.
float Slash(float x, float y) { return Capsule(x, y, -62, 62, 62, -62, 9); }

// A phone upright, drawn as an outline with a button, and buzz marks at both sides.
float Phone(float x, float y) {
    const float body = std::abs(RoundBox(x, y, 0, 0, 30, 50, 10)) - 5;
    return std::min(body, Length(x, y + 36) - 5);
}
float Buzz(float x, float y) {
    float d = 1e9f;
    for (const float side : {1.0f, -1.0f}) {
        const float bx = side * 50, tip = side * 62;
        d = std::min(d, Capsule(x, y, bx, 30, tip, 15, 5));
        d = std::min(d, Capsule(x, y, tip, 15, bx, 0, 5));
        d = std::min(d, Capsule(x, y, bx, 0, tip, -15, 5));
        d = std::min(d, Capsule(x, y, tip, -15, bx, -30, 5));
    }
    return d;
}

Colour SoundOn(float x, float y) { return RoundButton(x, y, std::min(Speaker(x, y), Waves(x, y)), 1); }
Colour SoundOff(float x, float y) {
    // The slash cut out of the speaker by a dark gap, so the two read apart.
    const float slash = Slash(x, y);
    const float glyph = slash <= 0 ? slash : (slash <= 8 ? 1.0f : Speaker(x, y));
    return RoundButton(x, y, glyph, slash <= 0 ? 1 : 0.55f);
}
Colour VibrationOn(float x, float y) { return RoundButton(x, y, std::min(Phone(x, y), Buzz(x, y)), 1); }
Colour VibrationOff(float x, float y) {
    const float slash = Slash(x, y);
    const float glyph = slash <= 0 ? slash : (slash <= 8 ? 1.0f : Phone(x, y));
    return RoundButton(x, y, glyph, slash <= 0 ? 1 : 0.55f);
}

// A hand pointing up with its index finger, in units where it spans about -1..1; the fingertip
// is at (0, 0.92).
float PointingHand(float x, float y) {
    float d = RoundBox(x, y, 0.06f, -0.42f, 0.40f, 0.34f, 0.18f);           // palm with the curled fingers
    d = std::min(d, Capsule(x, y, -0.16f, -0.2f, -0.16f, 0.80f, 0.12f));    // index, straight up
    d = std::min(d, Capsule(x, y, 0.06f, -0.10f, 0.08f, 0.02f, 0.11f));     // middle knuckle
    d = std::min(d, Capsule(x, y, 0.26f, -0.14f, 0.28f, -0.04f, 0.10f));    // ring knuckle
    d = std::min(d, Capsule(x, y, 0.40f, -0.22f, 0.42f, -0.14f, 0.09f));    // little knuckle
    d = std::min(d, Capsule(x, y, -0.30f, -0.50f, -0.52f, -0.16f, 0.11f));  // thumb
    d = std::min(d, RoundBox(x, y, 0.06f, -0.86f, 0.30f, 0.16f, 0.08f));    // wrist
    return d;
}

// The teaching hint's finger: a light hand with a dark outline, its fingertip at the cell's top
// centre (about 11 px down), so the picture hangs below the point it presses.
Colour TeachingFinger(float x, float y) {
    const float d = PointingHand(x / 118, (y - 8) / 118) * 118;
    if (d <= 0) return {1, 0.96f, 0.9f, 1};
    if (d <= 10) return {0.12f, 0.10f, 0.10f, 0.92f};
    return Clear();
}

// The hand that follows the finger, as an outline only (arrows and rings show through it).
Colour PointerOutline(float x, float y) {
    const float d = std::abs(Hand(x / 108, (y + 10) / 108, false) * 108);
    if (d <= 5) return White();
    if (d <= 10) return {0.12f, 0.10f, 0.10f, 0.8f};
    return Clear();
}

// Averages the samples in premultiplied form so the soft edge keeps the shape's own colour.
void DrawCell(RgbaImage& image, int left, const SpriteCell& cell) {
    const float centreX = cell.width / 2.0f, centreY = cell.height / 2.0f;
    for (int y = 0; y < cell.height; ++y)
        for (int x = 0; x < cell.width; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < Samples; ++sy)
                for (int sx = 0; sx < Samples; ++sx) {
                    const float px = x + (sx + 0.5f) / Samples - centreX;
                    // Image rows run top down; shapes are drawn y up.
                    const float py = centreY - (y + (sy + 0.5f) / Samples);
                    const Colour c = cell.shape(px, py);
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            constexpr float count = Samples * Samples;
            std::uint8_t* p = image.At(left + x, y);
            const auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); };
            p[0] = a > 0 ? byte(r / a) : 0;
            p[1] = a > 0 ? byte(g / a) : 0;
            p[2] = a > 0 ? byte(b / a) : 0;
            p[3] = byte(a / count);
        }
}

// Lays the sprites out left to right in one row and writes <folder>/<name>.png and .json; program
// is the name messages start with.
bool WriteAtlas(const std::string& program, const std::string& folder, const Atlas& atlas) {
    int width = 0, height = 0;
    for (const SpriteCell& cell : atlas.sprites) {
        width += cell.width;
        height = std::max(height, cell.height);
    }
    RgbaImage image;
    image.Resize(width, height);
    // Ordered, so the file lists the sprites left to right as they sit in the picture.
    nlohmann::ordered_json json = {{"texture", atlas.name + ".png"}, {"sprites", nlohmann::ordered_json::object()}};
    int left = 0;
    for (const SpriteCell& cell : atlas.sprites) {
        DrawCell(image, left, cell);
        json["sprites"][cell.name] = {left, 0, cell.width, cell.height};
        left += cell.width;
    }

    std::string error;
    const std::string base = folder + "/" + atlas.name;
    if (!Platform::PngFile::Write(base + ".png", image, error)) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
        return false;
    }
    if (!Platform::AtomicFile::Write(base + ".json", json.dump(2) + "\n", error)) {
        std::fprintf(stderr, "%s: %s.json cannot be written: %s\n", program.c_str(), base.c_str(), error.c_str());
        return false;
    }
    std::printf("wrote %s.png and %s.json\n", base.c_str(), base.c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string sourceFolder = "assets/resources/Common/UI/Atlas";
    std::string folder;
    Platform::ArgumentParser parser("make-ui-atlas",
                                    "Draws the HUD and in-game sprite atlases and writes each as FOLDER/NAME.png with "
                                    "its atlas file NAME.json.");
    parser.Positional("FOLDER", "where the files go (default, run in the game's source folder: " + sourceFolder + ")",
                      folder);
    if (const auto exit = parser.ParseMain(argc, argv)) return *exit;
    if (folder.empty()) {
        // The default only means something in the source tree; elsewhere (an installed tool run
        // from the home folder) the atlases have nowhere obvious to go.
        std::error_code ignored;
        if (!std::filesystem::is_directory(sourceFolder, ignored)) {
            std::fprintf(stderr, "%s: give the FOLDER to write to: there is no %s here (see %s --help)\n",
                         parser.Program().c_str(), sourceFolder.c_str(), parser.Program().c_str());
            return 2;
        }
        folder = sourceFolder;
    }
    const Atlas hud{"Hud",
                    {{"HandMarker", 128, 128, Radial(Disc)},
                     {"Ring", 128, 128, Radial(Ring)},
                     {"CountdownBadge", 128, 128, Radial(Badge)}}};
    const Atlas ingame{"Ingame",
                       {{"PartMarker", 256, 256, Radial(PartMarker)},
                        {"LeftCatchMarker", 256, 256, CatchMarker(false)},
                        {"RightCatchMarker", 256, 256, CatchMarker(true)},
                        {"HandPointer", 256, 256, Pointer},
                        {"CountdownFace", 256, 256, Radial(CountdownFace)},
                        {"Glow", 256, 256, Radial(Glow)},
                        {"TitleArrow", 512, 96, TitleArrow},
                        {"SoundOn", 256, 256, SoundOn},
                        {"SoundOff", 256, 256, SoundOff},
                        {"VibrationOn", 256, 256, VibrationOn},
                        {"VibrationOff", 256, 256, VibrationOff},
                        {"TeachingFinger", 256, 256, TeachingFinger},
                        {"PointerOutline", 256, 256, PointerOutline}}};
    return WriteAtlas(parser.Program(), folder, hud) && WriteAtlas(parser.Program(), folder, ingame) ? 0 : 1;
}
