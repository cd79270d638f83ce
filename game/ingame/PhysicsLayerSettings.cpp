#include "game/ingame/PhysicsLayerSettings.h"

#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/SceneObject.h"
#include "platform/device/FileRead.h"

namespace Project {
namespace {

constexpr const char* TouchNothingKey = "layersThatTouchNothing";
constexpr const char* PairsKey = "layerPairsThatDoNotTouch";

bool Fail(std::string* error, const std::string& path, const std::string& what) {
    if (error) *error = "physics layer settings " + path + ": " + what;
    return false;
}

// The kind of a value, as a message says it: "a string", "an object", "a list".
std::string Kind(const nlohmann::json& value) {
    if (value.is_array()) return "a list";
    if (value.is_object()) return "an object";
    return std::string("a ") + value.type_name();
}

// A layer number as written in the file, or -1 when the value is not one.
int LayerOf(const nlohmann::json& value) {
    if (!value.is_number_integer()) return -1;
    const auto number = value.get<long long>();
    return number >= 0 && number < Platform::SceneObject::LayerCount ? static_cast<int>(number) : -1;
}

// What a value that is not a layer number is told, quoting it when it is a number (a text could
// be long; its type says enough).
std::string NotALayer(const nlohmann::json& value) {
    const std::string range = fmt::format("a layer number from 0 to {}", Platform::SceneObject::LayerCount - 1);
    if (value.is_number()) return fmt::format("{} is not {}", value.dump(), range);
    return fmt::format("{} is not {}", Kind(value), range);
}

const nlohmann::json* FindList(const nlohmann::json& root, const char* key, const std::string& path,
                               std::string* error) {
    const auto found = root.find(key);
    if (found == root.end()) {
        Fail(error, path, fmt::format("\"{}\" is missing", key));
        return nullptr;
    }
    if (!found->is_array()) {
        Fail(error, path, fmt::format("\"{}\" must be a list, not {}", key, Kind(*found)));
        return nullptr;
    }
    return &*found;
}

}  // namespace

bool PhysicsLayerSettings::LoadFromFile(const std::string& path, PhysicsLayerSettings& out, std::string* error) {
    std::string text;
    Platform::FileReadError why;
    if (!Platform::ReadWholeFile(path, Platform::FileReadLimits::Settings, text, why))
        return Fail(
            error, path,
            why.fault == Platform::FileReadFault::Missing ? "cannot open the file" : "cannot read it: " + why.why);
    return LoadFromText(text, path, out, error);
}

bool PhysicsLayerSettings::LoadFromText(const std::string& text, const std::string& path, PhysicsLayerSettings& out,
                                        std::string* error) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        return Fail(error, path, fmt::format("not valid JSON (at byte {})", e.byte));
    }
    if (!root.is_object()) return Fail(error, path, "the top level must be an object");

    PhysicsLayerSettings read;
    const nlohmann::json* touchNothing = FindList(root, TouchNothingKey, path, error);
    if (!touchNothing) return false;
    for (std::size_t i = 0; i < touchNothing->size(); ++i) {
        const nlohmann::json& value = (*touchNothing)[i];
        const int layer = LayerOf(value);
        if (layer < 0)
            return Fail(error, path, fmt::format("\"{}\" item {}: {}", TouchNothingKey, i + 1, NotALayer(value)));
        read.layersThatTouchNothing.push_back(layer);
    }

    const nlohmann::json* pairs = FindList(root, PairsKey, path, error);
    if (!pairs) return false;
    for (std::size_t i = 0; i < pairs->size(); ++i) {
        const nlohmann::json& pair = (*pairs)[i];
        if (!pair.is_array() || pair.size() != 2)
            return Fail(error, path,
                        fmt::format("\"{}\" item {} must be a pair of layer numbers [a, b]", PairsKey, i + 1));
        const int first = LayerOf(pair[0]);
        const int second = LayerOf(pair[1]);
        if (first < 0 || second < 0)
            return Fail(error, path,
                        fmt::format("\"{}\" item {}: {}", PairsKey, i + 1, NotALayer(first < 0 ? pair[0] : pair[1])));
        read.layerPairsThatDoNotTouch.emplace_back(first, second);
    }
    out = std::move(read);
    return true;
}

}  // namespace Project
