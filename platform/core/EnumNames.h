#pragma once
// The names of an enumeration's values, written once: asset files' enum fields read them
// (ComponentType::Field uses the table by itself) and the event log writes them.
//
// Give an enumeration its table by specialising EnumNames, in namespace Platform or at global
// scope, next to the enumeration (after its class, for a nested one):
//   template <>
//   struct Platform::EnumNames<Project::Enemy::State> {
//       using State = Project::Enemy::State;
//       static constexpr std::pair<State, std::string_view> entries[] = {
//           {State::Idle, "Idle"}, {State::Shoot, "Shoot"}, {State::Dead, "Dead"}};
//   };
//   Platform::EnumName(State::Shoot)          // "Shoot"
//   Platform::EnumFromName<State>("Dead")     // State::Dead; std::nullopt for a name not listed

#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Platform {

// No table unless specialised.
template <class E>
struct EnumNames;

// An enumeration with a name table.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::entries;
};

// The name of value; empty for a value the table does not list.
template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
    for (const auto& [entry, name] : EnumNames<E>::entries)
        if (entry == value) return name;
    return {};
}

// The value of that name (names are matched exactly, case included); nullopt when none has it.
template <NamedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& [entry, entryName] : EnumNames<E>::entries)
        if (entryName == name) return entry;
    return std::nullopt;
}

}  // namespace Platform
