/*
 * Turns the JSON layer settings into a PhysicsLayerSettings, or into a single error text. The two
 * public loaders differ only in how they obtain the JSON tree; both then go through Take, which
 * fills a local object by way of ReadSettings and moves it to the caller once every value has
 * passed. One ReadContext travels through the readers with the path of the value in hand, and each
 * JsonPath::Step extends that path while it is in scope. A step must therefore be opened before
 * the check whose failure should name it.
 */
#include "game/ingame/PhysicsLayerSettings.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "platform/core/SceneObject.h"
#include "platform/device/FileRead.h"
#include "platform/resources/AssetFile.h"
#include "platform/resources/ReadContext.h"

namespace Project {
namespace {

using Platform::JsonPath;
using Platform::ReadContext;

constexpr const char* TouchNothingKey = "layersThatTouchNothing";
constexpr const char* PairsKey = "layerPairsThatDoNotTouch";

std::string MessageFor(const std::string& path, const std::string& what) {
    return "physics layer settings " + path + ": " + what;
}

// The layer number the value names, or a failure at the reader's path when it names none.
bool ReadLayer(const nlohmann::json& value, ReadContext& ctx, int& out) {
    // Only JSON integers count, so 8.0 or "8" is refused. The range is tested on the wide value
    // before narrowing: 4294967304 cut to 32 bits would pass as layer 8.
    if (value.is_number_integer()) {
        const auto number = value.get<long long>();
        if (number >= 0 && number < Platform::SceneObject::LayerCount) {
            out = static_cast<int>(number);
            return true;
        }
    }
    return ctx.Fail(fmt::format("{} is not a layer number from 0 to {}", ReadContext::Describe(value),
                                Platform::SceneObject::LayerCount - 1));
}

// The list under key in the top-level object, or null after a failure.
const nlohmann::json* FindList(const nlohmann::json& root, const char* key, ReadContext& ctx) {
    const auto found = root.find(key);
    if (found == root.end()) {
        ctx.Fail(fmt::format("\"{}\" is missing", key));
        return nullptr;
    }
    if (!found->is_array()) {
        // Opened only for this failure, so the message points at the list itself; a missing key
        // has no place of its own and is named in the text instead.
        const JsonPath::Step step(ctx.Path(), key);
        ctx.Fail("must be a list, not " + ReadContext::Describe(*found));
        return nullptr;
    }
    // Points into root, so it is usable only while the caller's document lives.
    return &*found;
}

bool ReadSettings(const nlohmann::json& root, ReadContext& ctx, PhysicsLayerSettings& read) {
    if (!root.is_object()) return ctx.Fail("the top level must be an object, not " + ReadContext::Describe(root));

    const nlohmann::json* touchNothing = FindList(root, TouchNothingKey, ctx);
    if (!touchNothing) return false;
    {
        // The braces around this loop end the step, or the second list's path would be nested
        // under the first's.
        const JsonPath::Step list(ctx.Path(), TouchNothingKey);
        for (std::size_t i = 0; i < touchNothing->size(); ++i) {
            const JsonPath::Step item(ctx.Path(), i);
            int layer = 0;
            if (!ReadLayer((*touchNothing)[i], ctx, layer)) return false;
            read.layersThatTouchNothing.push_back(layer);
        }
    }

    const nlohmann::json* pairs = FindList(root, PairsKey, ctx);
    if (!pairs) return false;
    const JsonPath::Step list(ctx.Path(), PairsKey);
    for (std::size_t i = 0; i < pairs->size(); ++i) {
        const JsonPath::Step item(ctx.Path(), i);
        const nlohmann::json& pair = (*pairs)[i];
        // The size is checked before pair[side] is read, as indexing a const array past its end is
        // undefined. In [[8, 13]] the 13 is then read at /layerPairsThatDoNotTouch/0/1.
        if (!pair.is_array() || pair.size() != 2)
            return ctx.Fail("must be a pair of layer numbers [a, b], not " + ReadContext::Describe(pair));
        int layers[2] = {0, 0};
        for (std::size_t side = 0; side < 2; ++side) {
            const JsonPath::Step member(ctx.Path(), side);
            if (!ReadLayer(pair[side], ctx, layers[side])) return false;
        }
        read.layerPairsThatDoNotTouch.emplace_back(layers[0], layers[1]);
    }
    return true;
}

// Reads the parsed document into out, or leaves out alone and says what is wrong.
bool Take(const nlohmann::json& root, const std::string& path, PhysicsLayerSettings& out, std::string& error) {
    ReadContext ctx;
    // Starts empty, so a successful load replaces the caller's lists rather than adding to them,
    // and a failure halfway drops what was gathered.
    PhysicsLayerSettings read;
    if (!ReadSettings(root, ctx, read)) {
        error = MessageFor(path, ctx.Error());
        return false;
    }
    out = std::move(read);
    return true;
}

}  // namespace

bool PhysicsLayerSettings::LoadFromFile(const std::string& path, PhysicsLayerSettings& out, std::string& error) {
    Platform::JsonReadOptions options;
    options.maxBytes = Platform::FileReadLimits::Settings;
    nlohmann::json root;
    std::string why;
    if (!Platform::AssetFile::ReadJson(path, options, root, why)) {
        error = MessageFor(path, why);
        return false;
    }
    return Take(root, path, out, error);
}

bool PhysicsLayerSettings::LoadFromText(const std::string& text, const std::string& path, PhysicsLayerSettings& out,
                                        std::string& error) {
    nlohmann::json root;
    std::string why;
    if (!Platform::AssetFile::ParseJson(text, root, why)) {
        error = MessageFor(path, why);
        return false;
    }
    return Take(root, path, out, error);
}

}  // namespace Project
