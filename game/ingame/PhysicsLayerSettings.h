#pragma once
// Which physics layers touch which, as the level designers set it in the shipped settings file
// <assets>/config/physics-layers.json:
//   { "layersThatTouchNothing": [9, 11], "layerPairsThatDoNotTouch": [[8, 13]] }
// Every pair of layers not named there touches. Reading checks the whole file before anything is
// kept, so a file with one fault gives no settings at all rather than half of them.

#include <string>
#include <utility>
#include <vector>

namespace Project {

struct PhysicsLayerSettings {
    // Where the settings live inside the asset folder.
    static constexpr const char* AssetFile = "config/physics-layers.json";

    // Layers whose colliders touch no layer, their own included.
    std::vector<int> layersThatTouchNothing;
    // Pairs of layers whose colliders pass through each other (both ways; [a, a] is a layer with itself).
    std::vector<std::pair<int, int>> layerPairsThatDoNotTouch;

    // Reads both lists (each required, each of layer numbers 0..SceneObject::LayerCount-1) from the
    // file into out. On failure out is left as it was, false is returned and error is one line
    // naming the file and where in it the fault is (line and column for a syntax error, the JSON
    // path of a wrong value: "/layersThatTouchNothing/2: the number 32 is not a layer ...").
    static bool LoadFromFile(const std::string& path, PhysicsLayerSettings& out, std::string& error);
    // The same from text already read; path only names the file in the message.
    static bool LoadFromText(const std::string& text, const std::string& path, PhysicsLayerSettings& out,
                             std::string& error);
};

}  // namespace Project
