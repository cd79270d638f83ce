#pragma once
// How each kind of component field is read from JSON: bool, int, float, string, Vec2, Vec3,
// rotation (Euler degrees), colour, enum (by name or number: the names of its EnumNames table, or
// a list given at the field), references, and lists of these.
// Every reader fails through the ReadContext with what is wrong, and may leave `out` half-written.

#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/resources/ReadContext.h"

namespace Platform {

class SceneObject;

namespace FieldReaders {
// true or false.
bool ReadBool(const nlohmann::json& value, bool& out, ReadContext& ctx);
// A whole number that fits an int (2.0 counts as whole).
bool ReadInt(const nlohmann::json& value, int& out, ReadContext& ctx);
// Any finite number.
bool ReadFloat(const nlohmann::json& value, float& out, ReadContext& ctx);
// A string.
bool ReadString(const nlohmann::json& value, std::string& out, ReadContext& ctx);
// [x, y].
bool ReadVec2(const nlohmann::json& value, Vec2& out, ReadContext& ctx);
// [x, y, z].
bool ReadVec3(const nlohmann::json& value, Vec3& out, ReadContext& ctx);
// Euler angles [x, y, z] in degrees, in the engine's convention.
bool ReadRotation(const nlohmann::json& value, Quat& out, ReadContext& ctx);
// "#rrggbb", "#rrggbbaa", [r, g, b] or [r, g, b, a] with channels 0 to 1.
bool ReadColour(const nlohmann::json& value, Rgba& out, ReadContext& ctx);
// A reference string (or null, which leaves out empty). wantsComponent: the field holds a
// component, so the reference must name one with '#'.
bool ReadReference(const nlohmann::json& value, bool wantsComponent, ReferenceTarget& out, ReadContext& ctx);
}  // namespace FieldReaders

// The reader of one field type; types without a reader here cannot be registered.
template <class T>
struct FieldCodec {
    static_assert(sizeof(T) == 0,
                  "this field type cannot be read from asset files; use bool, int, float, std::string, Vec2, "
                  "Vec3, Quat, Rgba, an enum with names (specialise Platform::EnumNames for it), Handle<...> or "
                  "std::vector of these");
};

template <>
struct FieldCodec<bool> {
    bool Read(const nlohmann::json& v, bool& out, ReadContext& ctx) const {
        return FieldReaders::ReadBool(v, out, ctx);
    }
};
template <>
struct FieldCodec<int> {
    bool Read(const nlohmann::json& v, int& out, ReadContext& ctx) const { return FieldReaders::ReadInt(v, out, ctx); }
};
// The bounds of a whole-number field that counts or indexes something (a group id, a count):
// the value is refused where it is read, before anything is sized or looped by it.
struct IntRange {
    int min;
    int max;
};
// Reads a whole number within an IntRange; outside it fails with "<value> is outside min..max".
struct RangedIntCodec {
    IntRange range;
    bool Read(const nlohmann::json& v, int& out, ReadContext& ctx) const {
        if (!FieldReaders::ReadInt(v, out, ctx)) return false;
        if (out < range.min || out > range.max)
            return ctx.Fail(std::to_string(out) + " is outside " + std::to_string(range.min) + ".." +
                            std::to_string(range.max));
        return true;
    }
};
template <>
struct FieldCodec<float> {
    bool Read(const nlohmann::json& v, float& out, ReadContext& ctx) const {
        return FieldReaders::ReadFloat(v, out, ctx);
    }
};
template <>
struct FieldCodec<std::string> {
    bool Read(const nlohmann::json& v, std::string& out, ReadContext& ctx) const {
        return FieldReaders::ReadString(v, out, ctx);
    }
};
template <>
struct FieldCodec<Vec2> {
    bool Read(const nlohmann::json& v, Vec2& out, ReadContext& ctx) const {
        return FieldReaders::ReadVec2(v, out, ctx);
    }
};
template <>
struct FieldCodec<Vec3> {
    bool Read(const nlohmann::json& v, Vec3& out, ReadContext& ctx) const {
        return FieldReaders::ReadVec3(v, out, ctx);
    }
};
template <>
struct FieldCodec<Quat> {
    bool Read(const nlohmann::json& v, Quat& out, ReadContext& ctx) const {
        return FieldReaders::ReadRotation(v, out, ctx);
    }
};
template <>
struct FieldCodec<Rgba> {
    bool Read(const nlohmann::json& v, Rgba& out, ReadContext& ctx) const {
        return FieldReaders::ReadColour(v, out, ctx);
    }
};

// Handle<SceneObject> takes "path/to/object"; Handle<SomeComponent> takes "path#Type", where
// Type must be SomeComponent or derived from it.
template <class T>
struct FieldCodec<Handle<T>> {
    static_assert(std::is_same_v<T, SceneObject> || std::is_base_of_v<Component, T>,
                  "a reference field holds a Handle<SceneObject> or a Handle to a component");
    bool Read(const nlohmann::json& v, Handle<T>& out, ReadContext& ctx) const {
        constexpr bool holdsObject = std::is_same_v<T, SceneObject>;
        ReferenceTarget target;
        if (!FieldReaders::ReadReference(v, !holdsObject, target, ctx)) return false;
        if constexpr (holdsObject) {
            out = target.object;
        } else {
            out = nullptr;
            if (!target.component) return true;  // null, or only checking the file
            T* held = dynamic_cast<T*>(target.component);
            if (!held)
                return ctx.Fail("'" + v.get<std::string>() + "' names a component of a kind this field cannot hold");
            out = held;
        }
        return true;
    }
};

// A JSON array of elements, each read by Element.
template <class Element, class V>
struct ListCodec {
    Element element;
    bool Read(const nlohmann::json& v, std::vector<V>& out, ReadContext& ctx) const {
        if (!v.is_array()) return ctx.Fail("expected an array, got " + ReadContext::Describe(v));
        out.clear();
        out.reserve(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            JsonPath::Step step(ctx.Path(), i);
            V item{};
            if (!element.Read(v[i], item, ctx)) return false;
            out.push_back(std::move(item));
        }
        return true;
    }
};

template <class T>
struct FieldCodec<std::vector<T>> : ListCodec<FieldCodec<T>, T> {};

// An enum written by one of its names, or by the number of one of its values.
template <class E>
struct EnumCodec {
    std::vector<std::pair<std::string, E>> names;
    bool Read(const nlohmann::json& v, E& out, ReadContext& ctx) const {
        if (v.is_string()) {
            const auto& text = v.get_ref<const std::string&>();
            for (const auto& [name, value] : names)
                if (name == text) {
                    out = value;
                    return true;
                }
            return ctx.Fail("'" + text + "' is not one of " + NameList());
        }
        if (v.is_number_integer()) {
            const auto number = v.get<long long>();
            for (const auto& [name, value] : names)
                if (static_cast<long long>(value) == number) {
                    out = value;
                    return true;
                }
            return ctx.Fail(std::to_string(number) + " is not the number of any of " + NameList());
        }
        return ctx.Fail("expected one of " + NameList() + ", got " + ReadContext::Describe(v));
    }
    std::string NameList() const {
        std::string list;
        for (const auto& [name, value] : names) {
            if (!list.empty()) list += ", ";
            list += name + " (" + std::to_string(static_cast<long long>(value)) + ")";
        }
        return list;
    }
};

// An enum with an EnumNames table is read by the table's names, with no list at the field.
template <class E>
requires NamedEnum<E>
struct FieldCodec<E> : EnumCodec<E> {
    FieldCodec() {
        for (const auto& [value, name] : EnumNames<E>::entries) this->names.emplace_back(std::string(name), value);
    }
};

}  // namespace Platform
