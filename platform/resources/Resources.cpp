/*
 * Turns resource paths into text, shared templates, live scene objects and typed resources. Typed
 * loads go through one type-erased path, where a C++ type index picks both the loader and the
 * cache entry, while templates are delegated to the template library, which is cleared separately.
 * Instantiation takes a loaded template, builds the copy while it is not yet live, and then either
 * brings it to life whole or discards it. Most operations come in a form that logs the reason for
 * a failure or one that hands it back, and the logging form wraps the other.
 */
#include "platform/resources/Resources.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>
#include <map>
#include <utility>

#include "platform/core/ObjectConstruction.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/resources/AssetFile.h"
#include "platform/resources/AssetRoot.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/ResourcePath.h"
#include "platform/resources/TemplateBuilder.h"
#include "platform/resources/TemplateLibrary.h"

namespace Platform {
namespace {

// The name files give the type when it is registered, else the C++ name.
std::string TypeNameForMessages(std::type_index type) {
    if (const ComponentTypeInfo* registered = ComponentRegistry::Global().Find(type)) return registered->Name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter; on failure the
    // mangled name is returned instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? demangled.get() : type.name();
}

// Loaded resources are keyed by type and path together, so one path loaded as two types gives two
// entries. shared_ptr<const void> still destroys each resource as its real type.
struct LoaderState {
    std::map<std::type_index, std::unique_ptr<ResourceLoaderBase>> loaders;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> loaded;
};

// Built on first call, so a loader may be set even during static initialization.
LoaderState& State() {
    static LoaderState state;
    return state;
}

// True means the path must not be used and the reason is already logged, so callers just return.
bool Refused(const std::string& path) {
    const std::string problem = ResourcePath::Problem(path);
    if (problem.empty()) return false;
    Log::Errorf("resource path '{}' is refused: {}", path, problem);
    return true;
}

}  // namespace

void Resources::SetAssetRoot(std::string path) {
    // The root changes before the cache is cleared: cache keys hold no root, so old entries would
    // otherwise answer for the new folder.
    Platform::AssetRoot::Set(std::move(path));
    ClearCache();
}

const std::string& Resources::AssetRoot() { return Platform::AssetRoot::Path(); }

// Nothing is cached here, so each call reads the disk. With both A.csv and A.json present, "A"
// gives A.csv, because TextExtensions lists .csv first.
std::optional<std::string> Resources::LoadText(const std::string& path) {
    if (Refused(path)) return std::nullopt;
    const auto file = ResourcePath::Locate(AssetRoot(), path, ResourcePath::TextExtensions);
    if (!file) return std::nullopt;
    std::string text, error;
    if (!AssetFile::ReadText(*file, text, error)) {
        Log::Errorf("{}: {}", *file, error);
        return std::nullopt;
    }
    return text;
}

std::shared_ptr<const ObjectTemplate> Resources::LoadTemplate(const std::string& path) {
    std::string error;
    auto loaded = LoadTemplate(path, error);
    // An empty error means there is no template at the path, which stays silent.
    if (!loaded && !error.empty()) Log::Error(error);
    return loaded;
}

std::shared_ptr<const ObjectTemplate> Resources::LoadTemplate(const std::string& path, std::string& error) {
    return TemplateLibrary::Instance()->Load(path, error);
}

SceneObject* Resources::Instantiate(const ObjectTemplate& source, SceneObject* parent) {
    std::string error;
    SceneObject* root = Instantiate(source, parent, error);
    if (!root) Log::Error(error);
    return root;
}

SceneObject* Resources::Instantiate(const ObjectTemplate& source, SceneObject* parent, std::string& error) {
    World* world = World::CurrentOrNull();
    if (!world) {
        error = fmt::format("'{}' cannot be instantiated: there is no world", source.ResourcePath());
        return nullptr;
    }
    SceneObject* root = nullptr;
    std::string why;
    TemplateBuilder builder(*world);
    ObjectConstruction construction(*world);
    if (!builder.BuildTemplate(source, parent, nullptr, root, why)) {
        error = fmt::format("'{}' cannot be instantiated: {}", source.ResourcePath(), why);
        // A failed build may already have created the root, so the partial copy is discarded
        // before it could go live; root is null when the build failed earlier.
        if (root) construction.Discard(*root);
        return nullptr;
    }
    construction.GoLive(*root);
    return root;
}

SceneObject* Resources::Instantiate(const std::string& path, SceneObject* parent) {
    auto source = LoadTemplate(path);
    return source ? Instantiate(*source, parent) : nullptr;
}

Component* Resources::InstantiateAndFind(const std::string& path, SceneObject* parent, std::type_index type,
                                         ComponentFinder find) {
    const std::string typeName = TypeNameForMessages(type);
    std::string error;
    // Asks the library directly so that a missing template, silent in LoadTemplate, gets a line
    // here.
    auto source = TemplateLibrary::Instance()->Load(path, error);
    if (!source) {
        if (error.empty())
            Log::Errorf("'{}' cannot be instantiated for its {}: there is no such template", path, typeName);
        else
            Log::Error(error);
        return nullptr;
    }
    SceneObject* root = Instantiate(*source, parent);
    if (!root) return nullptr;
    if (Component* found = find(*root)) return found;
    Log::Errorf("'{}' has no {} component on its root object '{}'; the copy is destroyed", path, typeName,
                root->Name());
    // The copy is live by now, so it goes through the ordinary Destroy rather than Discard.
    SceneObject::Destroy(root);
    return nullptr;
}

void Resources::ClearCache() {
    TemplateLibrary::Instance()->Clear();
    // Drops only the cache's own references: callers holding a resource keep it, and the loaders
    // stay set.
    State().loaded.clear();
}

void Resources::SetLoader(std::type_index type, std::unique_ptr<ResourceLoaderBase> loader) {
    LoaderState& state = State();
    // A null loader is stored as it is, and LoadErased then treats the type as having none.
    state.loaders[type] = std::move(loader);
    // What the old loader made may differ from what the new one would.
    for (auto it = state.loaded.begin(); it != state.loaded.end();)
        it = it->first.first == type ? state.loaded.erase(it) : std::next(it);
}

std::shared_ptr<const void> Resources::LoadErased(std::type_index type, const std::string& path, ErasedLoad load) {
    if (Refused(path)) return nullptr;
    LoaderState& state = State();
    const auto loader = state.loaders.find(type);
    if (loader == state.loaders.end() || !loader->second) {
        Log::Errorf("resource '{}' cannot be loaded: no loader is set for that kind of resource", path);
        return nullptr;
    }
    auto key = std::make_pair(type, path);
    if (auto found = state.loaded.find(key); found != state.loaded.end()) return found->second;

    const std::vector<std::string_view> extensions = loader->second->Extensions();
    const auto file = ResourcePath::Locate(AssetRoot(), path, extensions);
    // Neither a missing file nor a failed load is cached, so the next call tries the disk again.
    if (!file) return nullptr;
    std::string error;
    // load casts the loader back to ResourceLoader<T>; this holds because SetLoader<T> stored it
    // under the same type index.
    auto resource = load(*loader->second, *file, error);
    if (!resource) {
        Log::Errorf("{}: {}", *file, error.empty() ? "cannot be loaded" : error);
        return nullptr;
    }
    state.loaded.emplace(std::move(key), resource);
    return resource;
}

}  // namespace Platform
