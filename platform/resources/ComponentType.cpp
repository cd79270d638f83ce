/*
 * Keeps the field list of one component type, in which a JSON name stands at most once. AddField
 * upholds that, so FindField can stop at its first match and FieldNames lists no name twice.
 */
#include "platform/resources/ComponentType.h"

#include "platform/core/Log.h"

namespace Platform {

const FieldInfo* ComponentTypeInfo::FindField(std::string_view name) const {
    for (const auto& field : _fields)
        if (field->Name() == name) return field.get();
    return nullptr;
}

std::string ComponentTypeInfo::FieldNames() const {
    std::string names;
    for (const auto& field : _fields) {
        if (!names.empty()) names += ", ";
        names += field->Name();
    }
    return names.empty() ? "none" : names;
}

void ComponentTypeInfo::AddField(std::unique_ptr<FieldInfo> field) {
    if (field->Name() == TypeKey || field->Name() == EnabledKey || field->Name().empty()) {
        Log::Errorf("component type '{}' cannot have a field named '{}': the name is taken by the file format", _name,
                    field->Name());
        return;
    }
    // Registering twice (idempotent set-up code) replaces rather than duplicates.
    for (auto& existing : _fields)
        if (existing->Name() == field->Name()) {
            // The new field takes the old one's position, so a derived type that redefines an
            // inherited field keeps the order.
            existing = std::move(field);
            return;
        }
    _fields.push_back(std::move(field));
}

}  // namespace Platform
