/*
 * Finds registered component types by file name or by C++ type, scanning in registration order;
 * the first match wins, and null means nothing in _types matches.
 */
#include "platform/resources/ComponentRegistry.h"

namespace Platform {

ComponentRegistry& ComponentRegistry::Global() {
    // Built on the first call, so it is ready however early that comes.
    static ComponentRegistry registry;
    return registry;
}

const ComponentTypeInfo* ComponentRegistry::Find(std::string_view name) const {
    for (const auto& type : _types)
        if (type->Name() == name) return type.get();
    return nullptr;
}

const ComponentTypeInfo* ComponentRegistry::Find(std::type_index type) const {
    for (const auto& registered : _types)
        if (registered->Type() == type) return registered.get();
    return nullptr;
}

}  // namespace Platform
