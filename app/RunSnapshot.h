#pragma once
// A summary of what is loaded, for the event log's last line: scenes with their root objects,
// and the persistent objects with their children.

#include <nlohmann/json.hpp>

namespace Platform {
class World;
}

namespace QuiverApp {

// {"scenes": [{"name", "roots": [...]}], "persistent": [{"name", "children": [...]}]}
nlohmann::json DescribeScenes(Platform::World& world);

}  // namespace QuiverApp
