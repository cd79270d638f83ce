/*
 * Loads templates through a cache keyed by resource path, with Load calling itself through the
 * parser for each template a file places. _loading holds the paths whose parse is still open, and
 * _loaded gets a path only after its parse succeeded, so a placement cycle is caught by the first.
 * Placed templates that parsed stay cached even if the outer file then fails.
 */
#include "platform/resources/TemplateLibrary.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/resources/AssetFile.h"
#include "platform/resources/AssetRoot.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/ResourcePath.h"
#include "platform/resources/TemplateParser.h"

namespace Platform {

TemplateLibrary* TemplateLibrary::Instance() {
    static TemplateLibrary library;
    return &library;
}

std::shared_ptr<const ObjectTemplate> TemplateLibrary::Load(const std::string& path, std::string& error) {
    // Cleared first because the parser tells a missing template from a broken one by whether error
    // is empty.
    error.clear();
    if (std::string problem = ResourcePath::Problem(path); !problem.empty()) {
        error = "resource path '" + path + "' is refused: " + problem;
        return nullptr;
    }
    if (auto found = _loaded.find(path); found != _loaded.end()) return found->second;

    // With _loading = [x, a, b] and b placing a, the chain starts at a and reads "a -> b -> a"; x
    // is not part of the loop and is left out.
    if (std::find(_loading.begin(), _loading.end(), path) != _loading.end()) {
        std::string chain;
        for (auto it = std::find(_loading.begin(), _loading.end(), path); it != _loading.end(); ++it)
            chain += *it + " -> ";
        error = "template '" + path + "' places itself (" + chain + path + ")";
        return nullptr;
    }

    const auto file = ResourcePath::Locate(AssetRoot::Path(), path, ResourcePath::TemplateExtensions);
    if (!file) return nullptr;

    nlohmann::json json;
    std::string readError;
    if (!AssetFile::ReadJson(*file, json, readError)) {
        error = *file + ": " + readError;
        return nullptr;
    }

    _loading.push_back(path);
    TemplateParser parser(ComponentRegistry::Global(), [this](const std::string& placed, std::string& placeError) {
        return Load(placed, placeError);
    });
    TemplateDocument document;
    // "props/Lamp" gives "Lamp". Without a slash, rfind returns npos, and npos + 1 wraps to 0,
    // which keeps the whole path.
    const std::string defaultName = path.substr(path.rfind('/') + 1);
    const bool parsed = parser.ParseTemplate(json, *file, defaultName, document, error);
    _loading.pop_back();
    if (!parsed) return nullptr;

    auto loaded = std::make_shared<const ObjectTemplate>(path, std::move(document));
    _loaded.emplace(path, loaded);
    return loaded;
}

}  // namespace Platform
