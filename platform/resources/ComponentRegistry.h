#pragma once
// The component types asset files may name. Each module registers its types from one function
// it exports (Platform::RegisterEngineComponents(), the game's own), called at start-up; never
// from static initialisers, which static libraries drop. Registering again changes nothing.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/Log.h"
#include "platform/resources/ComponentType.h"

namespace Platform {

class ComponentRegistry {
public:
    // The registry the resource loaders read.
    static ComponentRegistry& Global();

    // Registers T under name and runs T::Describe(type) if T has one; returns the type
    // so fields can also be added in place. A second call for the same type returns the first
    // registration unchanged. A name or type already registered the other way round logs an
    // error, and the returned type is not reachable from files.
    template <class T>
    ComponentType<T>& Register(const std::string& name) {
        static_assert(ComponentType<T>::Attachable,
                      "a registered component type needs a public default constructor and no pure virtual "
                      "functions; a base class that only lends its fields is not registered, its derived "
                      "types call Inherit<Base>() in their Describe");
        const std::type_index type(typeid(T));
        for (const auto& existing : _types) {
            if (existing->Type() == type) {
                if (existing->Name() != name)
                    Log::Errorf("component type '{}' is already registered as '{}'", name, existing->Name());
                return static_cast<ComponentType<T>&>(*existing);
            }
            if (existing->Name() == name) {
                Log::Errorf("component type name '{}' is already taken by another type", name);
                return Reject<T>(name);
            }
        }
        auto owned = std::make_unique<ComponentType<T>>(name);
        ComponentType<T>& registered = *owned;
        _types.push_back(std::move(owned));
        ComponentDescription::Run<T>(registered);
        return registered;
    }

    // The type registered under that name, or null.
    const ComponentTypeInfo* Find(std::string_view name) const;
    // The registration of that C++ type, or null.
    const ComponentTypeInfo* Find(std::type_index type) const;
    // The registration of that C++ type, or null.
    template <class T>
    const ComponentTypeInfo* Find() const {
        return Find(std::type_index(typeid(T)));
    }
    // How many types are registered.
    std::size_t Count() const { return _types.size(); }
    // Every registered type, in registration order (for tools and checks that list them all).
    const std::vector<std::unique_ptr<ComponentTypeInfo>>& Types() const { return _types; }

private:
    template <class T>
    ComponentType<T>& Reject(const std::string& name) {
        auto owned = std::make_unique<ComponentType<T>>(name);
        ComponentType<T>& rejected = *owned;
        _rejected.push_back(std::move(owned));
        return rejected;
    }

    std::vector<std::unique_ptr<ComponentTypeInfo>> _types;
    std::vector<std::unique_ptr<ComponentTypeInfo>> _rejected;
};

}  // namespace Platform
