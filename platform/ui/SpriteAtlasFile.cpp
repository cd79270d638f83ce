/*
 * Builds a sprite atlas from a JSON document, stopping at the first problem. The file overload
 * derives the atlas's resource folder from its path, parses the JSON and hands both to the
 * document overload, which runs an AtlasReader over a fresh ReadContext. The reader settles the
 * texture first, because the sprite rectangles are checked against the PNG's size and flipped
 * using its height. Failures are recorded in the context along with the JSON path built by the
 * nested steps, and come back to the caller as null plus the error text.
 */
#include "platform/ui/SpriteAtlasFile.h"

#include <fmt/format.h>

#include <array>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/resources/AssetFile.h"
#include "platform/resources/FieldCodecs.h"
#include "platform/resources/PngFile.h"
#include "platform/resources/ReadContext.h"
#include "platform/resources/ResourcePath.h"
#include "platform/resources/Resources.h"

namespace Platform {
namespace {

constexpr std::string_view PngExtension = ".png";
constexpr std::array<std::string_view, 1> PngExtensions{PngExtension};

// The size test comes first because substr would throw if the start position wrapped round for a
// text shorter than the ending.
bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// What the sprites need from the texture: the path each of them stores and the pixel size their
// rectangles must fit in.
struct AtlasTexture {
    std::string resourcePath;
    Vec2 size{0, 0};
};

// Holds references to the folder and the context, so both must outlive the reader; it is made for
// a single Read call.
class AtlasReader {
public:
    AtlasReader(const std::string& resourceFolder, ReadContext& ctx) : _folder(resourceFolder), _ctx(ctx) {}

    std::shared_ptr<SpriteAtlasResource> Read(const nlohmann::json& json) {
        if (!json.is_object()) return Fail("expected an atlas object, got " + ReadContext::Describe(json));
        // Unknown keys are looked for before missing ones, so a misspelt "textures" is reported by
        // its own name and not as a missing 'texture'.
        for (const auto& [key, value] : json.items())
            if (key != "texture" && key != "sprites") {
                JsonPath::Step step(_ctx.Path(), key);
                return Fail("is not a key of an atlas (use \"texture\" and \"sprites\")");
            }
        // These checks must come before the lookups below: operator[] on a const JSON object
        // requires the key to exist.
        if (!json.contains("texture")) return Fail("the key 'texture' is required");
        if (!json.contains("sprites")) return Fail("the key 'sprites' is required");
        AtlasTexture texture;
        {
            // The step lasts only for this block, so the path no longer names "texture" when the
            // sprites are read.
            JsonPath::Step step(_ctx.Path(), "texture");
            if (!ReadTexture(json["texture"], texture)) return nullptr;
        }
        std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites;
        {
            JsonPath::Step step(_ctx.Path(), "sprites");
            if (!ReadSprites(json["sprites"], texture, sprites)) return nullptr;
        }
        return std::make_shared<SpriteAtlasResource>(texture.resourcePath, texture.size, std::move(sprites));
    }

private:
    // Returns a null pointer so that Read can record the error and leave in one statement; the
    // bool readers return the context's Fail directly.
    std::nullptr_t Fail(const std::string& what) {
        _ctx.Fail(what);
        return nullptr;
    }

    // The texture's resource path from either spelling, then its size from the PNG itself.
    bool ReadTexture(const nlohmann::json& json, AtlasTexture& out) {
        std::string name;
        if (!FieldReaders::ReadString(json, name, _ctx)) return false;
        if (name.empty()) return _ctx.Fail("the texture is empty; give a PNG file name or resource path");
        // The ending alone decides the spelling: "Hud.png" is a file beside the atlas,
        // "Common/UI/Hud" is a resource path from the top.
        const bool fileName = EndsWith(name, PngExtension);
        if (fileName) {
            const std::string stem = name.substr(0, name.size() - PngExtension.size());
            // "Hud.png" in the folder "Common/UI" becomes "Common/UI/Hud". At the top of resources
            // the folder is empty and no slash is added, so the path stays relative.
            out.resourcePath = _folder.empty() ? stem : _folder + "/" + stem;
            // Only the part written in the atlas is checked, without the folder, so the message
            // speaks of the name the file gives.
            if (std::string problem = ResourcePath::Problem(stem); !problem.empty())
                return _ctx.Fail(fmt::format("'{}' cannot name a file next to the atlas: {}", name, problem));
        } else {
            out.resourcePath = name;
            if (std::string problem = ResourcePath::Problem(name); !problem.empty())
                return _ctx.Fail(fmt::format("resource path '{}' is refused: {}", name, problem));
        }
        const auto file = ResourcePath::Locate(Resources::AssetRoot(), out.resourcePath, PngExtensions);
        if (!file) {
            if (fileName)
                return _ctx.Fail(fmt::format("'{}' does not exist next to the atlas (looked for '{}/resources/{}.png')",
                                             name, Resources::AssetRoot(), out.resourcePath));
            return _ctx.Fail(
                fmt::format("resource '{}' has no .png file under '{}/resources'", name, Resources::AssetRoot()));
        }
        std::string error;
        const auto image = PngFile::Read(*file, error);
        if (!image) return _ctx.Fail(error);
        // Only the dimensions are kept from the image; the sprites refer to the texture by its
        // resource path.
        out.size = Vec2(image->width, image->height);
        return true;
    }

    bool ReadSprites(const nlohmann::json& json, const AtlasTexture& texture,
                     std::map<std::string, std::shared_ptr<const Sprite>, std::less<>>& out) {
        if (!json.is_object())
            return _ctx.Fail("expected an object of sprite names to [x, y, width, height], got " +
                             ReadContext::Describe(json));
        if (json.empty()) return _ctx.Fail("the atlas has no sprites");
        // Names cannot repeat here: the file reader refuses a key given twice.
        for (const auto& [name, rect] : json.items()) {
            JsonPath::Step step(_ctx.Path(), name);
            // Tested inside the step, so the error's path already leads to the entry under
            // "sprites".
            if (name.empty()) return _ctx.Fail("a sprite's name is empty");
            auto sprite = std::make_shared<Sprite>();
            sprite->name = name;
            sprite->texture = texture.resourcePath;
            if (!ReadRect(rect, texture.size, *sprite)) return false;
            out.emplace(name, std::move(sprite));
        }
        return true;
    }

    // [x, y, width, height] from the top-left, kept as a region from the lower-left like every
    // sprite (the GPU texture counts rows from the bottom).
    bool ReadRect(const nlohmann::json& json, Vec2 textureSize, Sprite& out) {
        // The length is settled here, so the loop below can index all four elements.
        if (!json.is_array() || json.size() != 4)
            return _ctx.Fail("expected [x, y, width, height] in pixels, got " + ReadContext::Describe(json));
        std::array<int, 4> v{};
        for (std::size_t i = 0; i < 4; ++i) {
            JsonPath::Step step(_ctx.Path(), i);
            if (!FieldReaders::ReadInt(json[i], v[i], _ctx)) return false;
        }
        const auto [x, y, w, h] = v;
        // The sums below are done in 64 bits because x + w can overflow an int: x = 2147483647
        // with w = 1 would wrap and could pass as inside.
        const auto width = static_cast<std::int64_t>(textureSize.x);
        const auto height = static_cast<std::int64_t>(textureSize.y);
        const std::string rect = fmt::format("[{}, {}, {}, {}]", x, y, w, h);
        if (x < 0 || y < 0)
            return _ctx.Fail(fmt::format("{} starts left of or above the texture; x and y count from 0", rect));
        // With x and y not negative and w and h at least 1, the two upper bounds below are enough
        // to prove the rectangle lies inside.
        if (w < 1 || h < 1) return _ctx.Fail(fmt::format("{} is empty; width and height must be at least 1", rect));
        if (std::int64_t{x} + w > width || std::int64_t{y} + h > height)
            return _ctx.Fail(
                fmt::format("{} reaches outside the texture, which is {} x {} pixels", rect, width, height));
        // In a texture 256 high, a sprite with y = 0 and h = 96 touches the top edge, so its lower
        // edge is at 256 - 0 - 96 = 160 from the bottom.
        out.regionOrigin = Vec2(x, height - y - h);
        out.regionSize = Vec2(w, h);
        return true;
    }

    const std::string& _folder;
    ReadContext& _ctx;
};

}  // namespace

std::shared_ptr<SpriteAtlasResource> SpriteAtlasFile::Read(const std::string& file, std::string& error) {
    std::string resources = Resources::AssetRoot();
    // Exactly one slash must separate the root from "resources/", whether or not the root ends
    // with one: "assets" and "assets/" both give "assets/resources/".
    if (!resources.empty() && resources.back() != '/') resources += '/';
    resources += "resources/";
    // The prefix is compared as plain text, so the file must be spelled with the same root. A path
    // shorter than the prefix compares unequal and is refused too.
    if (file.compare(0, resources.size(), resources) != 0) {
        error = "lies outside '" + resources + "', so its texture has no resource path";
        return nullptr;
    }
    const std::string inside = file.substr(resources.size());
    const std::size_t slash = inside.rfind('/');
    // "Common/UI/Hud.json" gives the folder "Common/UI"; a file directly under resources has no
    // slash and gives an empty folder.
    const std::string folder = slash == std::string::npos ? std::string() : inside.substr(0, slash);

    nlohmann::json json;
    if (!AssetFile::ReadJson(file, json, error)) return nullptr;
    return Read(json, folder, error);
}

std::shared_ptr<SpriteAtlasResource> SpriteAtlasFile::Read(const nlohmann::json& json,
                                                           const std::string& resourceFolder, std::string& error) {
    ReadContext ctx;
    auto atlas = AtlasReader(resourceFolder, ctx).Read(json);
    // The error is written only on failure; after a success it keeps whatever the caller had in
    // it.
    if (!atlas) error = ctx.Error();
    return atlas;
}

}  // namespace Platform
