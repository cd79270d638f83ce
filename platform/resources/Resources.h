#pragma once
// Loading by resource path ("Ingame/Weapon/Weapon_001_arrow", a file under <assets>/resources/):
// text, object templates and their instantiation, and the kinds other modules add loaders for.
// A missing resource yields none without a message; a refused path or a malformed file logs an
// error naming the file, the JSON path and what is wrong, and yields none.

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/resources/ObjectTemplate.h"
#include "platform/resources/ResourceLoader.h"

namespace Platform {

class Resources {
public:
    // Uses this asset folder (holding resources/ and scenes/) from now on and forgets what was
    // cached; an empty path goes back to $QUIVER_ASSETS, else the build's asset folder.
    static void SetAssetRoot(std::string path);
    // The asset folder in force.
    static const std::string& AssetRoot();

    // The whole text of a .txt, .csv or .json resource.
    static std::optional<std::string> LoadText(const std::string& path);
    // The object template of a .json resource, parsed once and shared.
    static std::shared_ptr<const ObjectTemplate> LoadTemplate(const std::string& path);
    // The same, the reason for a null returned in error instead of logged ("" when there is no
    // template at path; otherwise the file and what is wrong in it).
    static std::shared_ptr<const ObjectTemplate> LoadTemplate(const std::string& path, std::string& error);
    // A new copy of the template under parent, or a root of the active scene when parent is null.
    // Its components' OnCreate run once the whole copy, its references and overrides are in
    // place. Null with an error logged (and nothing left behind) when the copy cannot be made.
    static SceneObject* Instantiate(const ObjectTemplate& source, SceneObject* parent = nullptr);
    // The same, the reason for a null returned in error ("'<path>' cannot be instantiated: ...")
    // instead of logged.
    static SceneObject* Instantiate(const ObjectTemplate& source, SceneObject* parent, std::string& error);
    // LoadTemplate then Instantiate; null when the template is missing or malformed.
    static SceneObject* Instantiate(const std::string& path, SceneObject* parent = nullptr);
    // A new copy of the template at path under parent (as Instantiate), and its root object's
    // component of type T (or of a type derived from T):
    //   auto* bow = Resources::InstantiateComponent<Bow>("Ingame/Weapon/Bow", &hand);
    // Null when the template is missing or malformed (one line naming the path, as Instantiate
    // logs them), or when the root has no such component: then one line names the path and the
    // type, and the copy is destroyed (at the end of the frame, like any destroyed object).
    template <class T>
    static T* InstantiateComponent(const std::string& path, SceneObject* parent = nullptr) {
        static_assert(std::is_base_of_v<Component, T>,
                      "InstantiateComponent<T> gives a component of the copy's root; for the object itself "
                      "call Instantiate");
        return static_cast<T*>(InstantiateAndFind(path, parent, std::type_index(typeid(T)), &FindOnRoot<T>));
    }

    // Makes Load<T> read files with this loader (replacing any earlier one for T).
    template <class T>
    static void SetLoader(std::unique_ptr<ResourceLoader<T>> loader) {
        SetLoader(std::type_index(typeid(T)), std::move(loader));
    }
    // The resource of type T at path, loaded on first use through T's loader and shared.
    template <class T>
    static std::shared_ptr<const T> Load(const std::string& path) {
        return std::static_pointer_cast<const T>(LoadErased(std::type_index(typeid(T)), path, &CallLoader<T>));
    }

    // Forgets every cached template and loaded resource (files changed on disk load anew).
    static void ClearCache();

private:
    using ComponentFinder = Component* (*)(SceneObject&);
    template <class T>
    static Component* FindOnRoot(SceneObject& root) {
        return root.GetComponent<T>();
    }
    static Component* InstantiateAndFind(const std::string& path, SceneObject* parent, std::type_index type,
                                         ComponentFinder find);

    using ErasedLoad = std::shared_ptr<const void> (*)(ResourceLoaderBase&, const std::string&, std::string&);
    template <class T>
    static std::shared_ptr<const void> CallLoader(ResourceLoaderBase& loader, const std::string& file,
                                                  std::string& error) {
        return static_cast<ResourceLoader<T>&>(loader).Load(file, error);
    }
    static void SetLoader(std::type_index type, std::unique_ptr<ResourceLoaderBase> loader);
    static std::shared_ptr<const void> LoadErased(std::type_index type, const std::string& path, ErasedLoad load);
};

}  // namespace Platform
