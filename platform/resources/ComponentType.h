#pragma once
// A component type as asset files see it: its registered name, how to attach one to an object,
// and its fields by JSON name.
//
// A class with private fields describes itself from a static member function (public, or
// private with `friend struct Platform::ComponentDescription;`):
//   static void Describe(ComponentType<Enemy>& type) {
//       type.Field("groupId", &Enemy::_groupId, {0, Enemy::GROUP_ID_MAX});  // a bounded whole number
//       type.Field("state", &Enemy::_state);   // named by Platform::EnumNames<Enemy::State>
//       type.Field("mode", &Enemy::_mode, {{"Walk", Mode::Walk}, {"Run", Mode::Run}});  // or by a list
//   }
// Field names in JSON are the members' names without the leading underscore.
//
// A class derived from another described component takes its base's fields first, then adds
// its own:
//   static void Describe(ComponentType<BoxCollider>& type) {
//       type.Inherit<Collider>().Field("size", &BoxCollider::_size);
//   }

#include <exception>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/resources/FieldCodecs.h"
#include "platform/resources/ReadContext.h"

namespace Platform {

// One field of a component type.
class FieldInfo {
public:
    explicit FieldInfo(std::string name) : _name(std::move(name)) {}
    virtual ~FieldInfo() = default;
    // The field's name in JSON.
    const std::string& Name() const { return _name; }
    // Reads the value without storing it, to check a file; false with the failure in ctx.
    virtual bool Check(const nlohmann::json& value, ReadContext& ctx) const = 0;
    // Reads the value into the component's member; on failure the member is left as it was.
    virtual bool Apply(Component& component, const nlohmann::json& value, ReadContext& ctx) const = 0;

private:
    std::string _name;
};

// A registered component type, without its C++ type.
class ComponentTypeInfo {
public:
    // JSON keys of a component entry that are not fields.
    static constexpr std::string_view TypeKey = "type";
    static constexpr std::string_view EnabledKey = "enabled";

    ComponentTypeInfo(std::string name, std::type_index type) : _name(std::move(name)), _type(type) {}
    virtual ~ComponentTypeInfo() = default;
    ComponentTypeInfo(const ComponentTypeInfo&) = delete;
    ComponentTypeInfo& operator=(const ComponentTypeInfo&) = delete;

    // The name files give in "type".
    const std::string& Name() const { return _name; }
    // The C++ type.
    std::type_index Type() const { return _type; }
    // True when the component is exactly of this type (not a derived one).
    bool IsTypeOf(const Component& component) const { return std::type_index(typeid(component)) == _type; }
    // The field of that JSON name, or null.
    const FieldInfo* FindField(std::string_view name) const;
    // Every field in registration order.
    const std::vector<std::unique_ptr<FieldInfo>>& Fields() const { return _fields; }
    // The field names, comma separated, for messages.
    std::string FieldNames() const;
    // Attaches a new default-constructed component of this type to the object.
    virtual Component& AddTo(SceneObject& object) const = 0;

protected:
    void AddField(std::unique_ptr<FieldInfo> field);
    // Hands every field over, leaving none: how a derived type takes a base's description.
    std::vector<std::unique_ptr<FieldInfo>> TakeFields() {
        std::vector<std::unique_ptr<FieldInfo>> taken;
        taken.swap(_fields);
        return taken;
    }

private:
    std::string _name;
    std::type_index _type;
    std::vector<std::unique_ptr<FieldInfo>> _fields;
};

struct ComponentDescription;

template <class T>
class ComponentType : public ComponentTypeInfo {
    static_assert(std::is_base_of_v<Component, T>, "a component type derives from Platform::Component");

public:
    // True when files can attach a T: the registry takes only such types. A base class that only
    // lends its fields through Inherit may be abstract or have a protected constructor.
    static constexpr bool Attachable = std::is_default_constructible_v<T> && !std::is_abstract_v<T>;

    explicit ComponentType(std::string name) : ComponentTypeInfo(std::move(name), std::type_index(typeid(T))) {}

    // Adds every field Base registers in its own Describe (and those Base inherits), read into
    // this type's components; fields added afterwards with the same name replace them.
    template <class Base>
    ComponentType& Inherit();

    // Adds a field read by the field type's own reader (an enum's by its EnumNames table);
    // registering a name again replaces it.
    template <class Owner, class V>
    ComponentType& Field(std::string name, V Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>, "the member belongs to another class");
        static_assert(!std::is_enum_v<V> || NamedEnum<V>,
                      "give the enum its names: specialise Platform::EnumNames for it (platform/core/EnumNames.h), "
                      "or list them here: Field(name, member, {{\"A\", E::A}, ...})");
        AddField(std::make_unique<MemberField<Owner, V, FieldCodec<V>>>(std::move(name), member, FieldCodec<V>{}));
        return *this;
    }
    // Adds a whole-number field that must lie within range (a count or an index: files are
    // refused, naming the field, before a value sizes or loops anything).
    template <class Owner>
    ComponentType& Field(std::string name, int Owner::*member, IntRange range) {
        static_assert(std::is_base_of_v<Owner, T>, "the member belongs to another class");
        AddField(
            std::make_unique<MemberField<Owner, int, RangedIntCodec>>(std::move(name), member, RangedIntCodec{range}));
        return *this;
    }
    // Adds an enum field written by these names (or by the number of one of the values).
    template <class Owner, class E>
    requires std::is_enum_v<E> ComponentType& Field(
        std::string name, E Owner::*member,
        std::initializer_list<std::pair<const char*, std::type_identity_t<E>>> names) {
        static_assert(std::is_base_of_v<Owner, T>, "the member belongs to another class");
        AddField(std::make_unique<MemberField<Owner, E, EnumCodec<E>>>(std::move(name), member, MakeEnum<E>(names)));
        return *this;
    }
    // Adds a list-of-enum field written by these names.
    template <class Owner, class E>
    requires std::is_enum_v<E> ComponentType& Field(
        std::string name, std::vector<E> Owner::*member,
        std::initializer_list<std::pair<const char*, std::type_identity_t<E>>> names) {
        static_assert(std::is_base_of_v<Owner, T>, "the member belongs to another class");
        using Codec = ListCodec<EnumCodec<E>, E>;
        AddField(std::make_unique<MemberField<Owner, std::vector<E>, Codec>>(std::move(name), member,
                                                                             Codec{MakeEnum<E>(names)}));
        return *this;
    }

    Component& AddTo(SceneObject& object) const override {
        if constexpr (Attachable) {
            return *object.AddComponent<T>();
        } else {
            // Only the registry's types are attached, and it refuses a type that cannot be made
            // at compile time; a description borrowed by Inherit never reaches a file.
            std::terminate();
        }
    }

private:
    template <class Other>
    friend class ComponentType;

    template <class Owner, class V, class Codec>
    class MemberField : public FieldInfo {
    public:
        MemberField(std::string name, V Owner::*member, Codec codec)
            : FieldInfo(std::move(name)), _member(member), _codec(std::move(codec)) {}
        bool Check(const nlohmann::json& value, ReadContext& ctx) const override {
            V scratch{};
            return _codec.Read(value, scratch, ctx);
        }
        bool Apply(Component& component, const nlohmann::json& value, ReadContext& ctx) const override {
            V read{};
            if (!_codec.Read(value, read, ctx)) return false;
            Owner& owner = static_cast<T&>(component);
            owner.*_member = std::move(read);
            return true;
        }

    private:
        V Owner::*_member;
        Codec _codec;
    };

    template <class E>
    static EnumCodec<E> MakeEnum(std::initializer_list<std::pair<const char*, E>> names) {
        EnumCodec<E> codec;
        for (const auto& [name, value] : names) codec.names.emplace_back(name, value);
        return codec;
    }
};

// Runs a component class's own Describe when it has one; a class befriends this to keep
// Describe private.
struct ComponentDescription {
    template <class T>
    static constexpr bool Has = requires(ComponentType<T>& type) {
        T::Describe(type);
    };
    template <class T>
    static void Run(ComponentType<T>& type) {
        if constexpr (Has<T>) T::Describe(type);
    }
};

template <class T>
template <class Base>
ComponentType<T>& ComponentType<T>::Inherit() {
    static_assert(!std::is_same_v<Base, T>,
                  "a type cannot inherit its own fields: name its base class in Inherit<Base>()");
    static_assert(std::is_base_of_v<Base, T>,
                  "Inherit<Base>() takes a base class of this component type: derive the type from Base, or "
                  "register the fields here with Field()");
    static_assert(ComponentDescription::Has<Base>,
                  "Inherit<Base>() needs Base to describe its fields: give Base a static void "
                  "Describe(ComponentType<Base>&) (public, or private with friend struct "
                  "Platform::ComponentDescription)");
    // The base's fields cast the component to Base, which a T is, so they serve T unchanged.
    ComponentType<Base> base(Name());
    ComponentDescription::Run<Base>(base);
    for (auto& field : base.TakeFields()) AddField(std::move(field));
    return *this;
}

}  // namespace Platform
