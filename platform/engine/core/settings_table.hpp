#pragma once

#include "platform/engine/base/object.hpp"
#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/data_asset.hpp"
#include "platform/engine/core/enum_entry.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/type_info.hpp"
#include "platform/engine/core/type_registry.hpp"
#include "platform/engine/math/math.hpp"

#include <concepts>
#include <cstddef>
#include <limits>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace engine {

class ObjectRemap;

// Settings of a type, declared once next to its members:
//
//     class Rider : public engine::Component {
//     public:
//         float speed = 10.0f;
//         engine::Ref<engine::Transform> center;
//         static constexpr auto Settings = engine::MakeSettings(
//             engine::Setting("speed", &Rider::speed),
//             engine::Setting("center", &Rider::center));
//     };
//     engine::RegisterComponent<Rider>("Rider"); // once, at start-up
//
// A derived type extends its base's table: std::tuple_cat(Base::Settings, engine::MakeSettings(...)).
// Plain records (a struct with a Settings table, not an engine object) nest inside settings and lists.
// Enums are read by name: give the enum an `EnumEntries(E)` function next to it (found by argument
// lookup) that returns an array of engine::EnumEntry<E>.

template <class Owner, class Member>
struct SettingDecl {
    using MemberType = Member;
    std::string_view name;
    Member Owner::*member;
};

template <class Owner, class Member>
constexpr SettingDecl<Owner, Member> Setting(std::string_view name, Member Owner::*member) {
    return {name, member};
}

template <class... Decls>
constexpr std::tuple<Decls...> MakeSettings(Decls... decls) {
    return std::tuple<Decls...>(decls...);
}

// The kinds of value a setting can hold; the file form of each is handled by the scene loader.
enum class SettingKind {
    Bool,
    Number,
    String,
    Enum, // a name from a fixed set: an enumerator, or a named value such as a sprite of the sheet
    Vector2,
    Vector3,
    Vector4,
    Color,
    Quaternion,
    List,
    Map,
    Record,
    SceneReference, // a game object, transform or component: a path, or a template
    AssetReference, // a data asset: its name
};

struct SettingsTable;

// How to reach the values of one C++ type from the kind-generic loader, copier and dump.
struct SettingType {
    SettingKind kind;
    std::string_view typeName; // for messages

    // Number
    bool integral = false;
    double minValue = 0.0;
    double maxValue = 0.0;
    double (*getNumber)(const void* value) = nullptr;
    void (*setNumber)(void* value, double number) = nullptr;

    // Enum
    bool (*parseEnum)(std::string_view name, void* value) = nullptr;
    std::string_view (*enumName)(const void* value) = nullptr;
    std::string (*enumNames)() = nullptr;

    // List and Map: the element type; List is a std::vector, Map a std::map keyed by string
    const SettingType* element = nullptr;
    std::size_t (*size)(const void* container) = nullptr;
    void (*resize)(void* container, std::size_t count) = nullptr;
    void* (*at)(void* container, std::size_t index) = nullptr;
    void* (*slot)(void* map, const std::string& key) = nullptr;
    std::vector<std::pair<std::string_view, void*>> (*entries)(void* map) = nullptr;

    // Record
    const SettingsTable& (*record)() = nullptr;

    // References (Ref<T>)
    const TypeInfo& (*target)() = nullptr;
    Object* (*getRef)(const void* ref) = nullptr;
    bool (*setRef)(void* ref, Object* object) = nullptr; // false when the object is not a T
    Object* (*pick)(GameObject& object) = nullptr;       // the T on an object, for paths
};

// One named setting: its type and where the member lives inside its owner.
struct SettingInfo {
    std::string name;
    const SettingType* type = nullptr;
    void* (*address)(void* owner, const void* member) = nullptr;
    std::shared_ptr<const void> member; // the member pointer, typed for `address`

    void* In(void* owner) const { return address(owner, member.get()); }
    const void* In(const void* owner) const { return address(const_cast<void*>(owner), member.get()); }
};

// The settings of one type, in declaration order.
struct SettingsTable {
    std::string typeName;
    // The owner address inside an engine object of this type (nullptr for plain records).
    void* (*ownerOf)(Object* object) = nullptr;
    std::vector<SettingInfo> settings;
    // False when no setting can hold a reference into a scene, so a copy has nothing to remap.
    bool holdsSceneReferences = true;

    const SettingInfo* Find(std::string_view name) const;
    void* OwnerOf(Object& object) const { return ownerOf(&object); }
};

// Points the references of a copy made by Instantiate at the copies inside the copied tree.
void RemapSettingReferences(const SettingsTable& table, Object& copy, const ObjectRemap& remap);

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
template <class T>
struct IsStringMap<std::map<std::string, T>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

template <class T>
concept HasSettings = requires {
    T::Settings;
};
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    EnumEntries(e);
};
// A value that scenes give by name (a sprite of the sheet): `ParseSettingName(name, value)`,
// `SettingName(value)` and `SettingNameChoices(value)` next to its type, found by argument lookup.
template <class T>
concept NamedValue = requires(T& value, const T& constValue, std::string_view name) {
    { ParseSettingName(name, value) } -> std::same_as<bool>;
    { SettingName(constValue) } -> std::convertible_to<std::string_view>;
    { SettingNameChoices(constValue) } -> std::convertible_to<std::string>;
};

template <class T>
const SettingType& MakeSettingType();

template <class Owner, class Member>
SettingInfo MakeSettingInfo(std::string_view name, Member Owner::*member) {
    using Pointer = Member Owner::*;
    SettingInfo info;
    info.name = std::string(name);
    info.type = &MakeSettingType<Member>();
    info.member = std::make_shared<Pointer>(member);
    info.address = [](void* owner, const void* pointer) -> void* {
        return &(static_cast<Owner*>(owner)->*(*static_cast<const Pointer*>(pointer)));
    };
    return info;
}

template <class T>
std::shared_ptr<SettingsTable> TableOf(std::string typeName) {
    auto table = std::make_shared<SettingsTable>();
    table->typeName = std::move(typeName);
    if constexpr (HasSettings<T>) {
        std::apply(
            [&](const auto&... decl) {
                // A base's members convert to members of T, so one access function serves the whole table.
                (table->settings.push_back(MakeSettingInfo<T>(
                     decl.name, static_cast<typename std::remove_cvref_t<decltype(decl)>::MemberType T::*>(
                                    decl.member))),
                 ...);
            },
            T::Settings);
    }
    return table;
}

template <class T>
const SettingsTable& RecordTable() {
    static const std::shared_ptr<SettingsTable> table = TableOf<T>(std::string(ReadableTypeName(typeid(T))));
    return *table;
}

// The T that a path to `object` names: the object itself, its transform or its first T component.
template <class T>
Object* PickFrom(GameObject& object) {
    if constexpr (std::is_same_v<T, GameObject>) {
        return &object;
    } else if constexpr (std::is_same_v<T, Transform>) {
        return &object.transform();
    } else {
        return object.template GetComponent<T>();
    }
}

template <class T>
const SettingType& MakeSettingType() {
    static const SettingType type = [] {
        SettingType made{};
        if constexpr (std::is_same_v<T, bool>) {
            made.kind = SettingKind::Bool;
            made.typeName = "bool";
        } else if constexpr (std::is_arithmetic_v<T>) {
            made.kind = SettingKind::Number;
            made.typeName = std::is_integral_v<T> ? "integer" : "number";
            made.integral = std::is_integral_v<T>;
            made.minValue = static_cast<double>(std::numeric_limits<T>::lowest());
            made.maxValue = static_cast<double>(std::numeric_limits<T>::max());
            made.getNumber = [](const void* value) {
                return static_cast<double>(*static_cast<const T*>(value));
            };
            made.setNumber = [](void* value, double number) {
                *static_cast<T*>(value) = static_cast<T>(number);
            };
        } else if constexpr (std::is_same_v<T, std::string>) {
            made.kind = SettingKind::String;
            made.typeName = "string";
        } else if constexpr (NamedEnum<T>) {
            made.kind = SettingKind::Enum;
            made.typeName = "enum";
            made.parseEnum = [](std::string_view name, void* value) {
                for (const auto& entry : EnumEntries(T{})) {
                    if (entry.name == name) {
                        *static_cast<T*>(value) = entry.value;
                        return true;
                    }
                }
                return false;
            };
            made.enumName = [](const void* value) -> std::string_view {
                for (const auto& entry : EnumEntries(T{})) {
                    if (entry.value == *static_cast<const T*>(value)) {
                        return entry.name;
                    }
                }
                return {};
            };
            made.enumNames = [] {
                std::string names;
                for (const auto& entry : EnumEntries(T{})) {
                    names += names.empty() ? "" : ", ";
                    names += entry.name;
                }
                return names;
            };
        } else if constexpr (NamedValue<T>) {
            made.kind = SettingKind::Enum;
            made.typeName = "name";
            made.parseEnum = [](std::string_view name, void* value) {
                return ParseSettingName(name, *static_cast<T*>(value));
            };
            made.enumName = [](const void* value) -> std::string_view {
                return SettingName(*static_cast<const T*>(value));
            };
            made.enumNames = [] { return std::string(SettingNameChoices(T{})); };
        } else if constexpr (std::is_same_v<T, Vector2>) {
            made.kind = SettingKind::Vector2;
            made.typeName = "Vector2";
        } else if constexpr (std::is_same_v<T, Vector3>) {
            made.kind = SettingKind::Vector3;
            made.typeName = "Vector3";
        } else if constexpr (std::is_same_v<T, Vector4>) {
            made.kind = SettingKind::Vector4;
            made.typeName = "Vector4";
        } else if constexpr (std::is_same_v<T, Color>) {
            made.kind = SettingKind::Color;
            made.typeName = "Color";
        } else if constexpr (std::is_same_v<T, Quaternion>) {
            made.kind = SettingKind::Quaternion;
            made.typeName = "Quaternion";
        } else if constexpr (IsVector<T>::value) {
            using Element = typename T::value_type;
            made.kind = SettingKind::List;
            made.typeName = "list";
            made.element = &MakeSettingType<Element>();
            made.size = [](const void* list) { return static_cast<const T*>(list)->size(); };
            made.resize = [](void* list, std::size_t count) { static_cast<T*>(list)->resize(count); };
            made.at = [](void* list, std::size_t index) -> void* { return &(*static_cast<T*>(list))[index]; };
        } else if constexpr (IsStringMap<T>::value) {
            made.kind = SettingKind::Map;
            made.typeName = "map";
            made.element = &MakeSettingType<typename T::mapped_type>();
            made.size = [](const void* map) { return static_cast<const T*>(map)->size(); };
            made.resize = [](void* map, std::size_t) { static_cast<T*>(map)->clear(); };
            made.slot = [](void* map, const std::string& key) -> void* {
                return &(*static_cast<T*>(map))[key];
            };
            made.entries = [](void* map) {
                std::vector<std::pair<std::string_view, void*>> all;
                for (auto& [key, value] : *static_cast<T*>(map)) {
                    all.emplace_back(key, &value);
                }
                return all;
            };
        } else if constexpr (IsRef<T>::value) {
            using Target = std::remove_cvref_t<decltype(*std::declval<T>())>;
            made.kind = std::is_base_of_v<DataAsset, Target> ? SettingKind::AssetReference
                                                             : SettingKind::SceneReference;
            made.typeName = "reference";
            made.target = []() -> const TypeInfo& { return TypeInfoOf<Target>(); };
            made.getRef = [](const void* ref) -> Object* { return static_cast<const T*>(ref)->get(); };
            made.setRef = [](void* ref, Object* object) {
                auto* typed = dynamic_cast<Target*>(object);
                if (object != nullptr && typed == nullptr) {
                    return false;
                }
                *static_cast<T*>(ref) = T(typed);
                return true;
            };
            if constexpr (!std::is_base_of_v<DataAsset, Target>) {
                made.pick = &PickFrom<Target>;
            }
        } else if constexpr (HasSettings<T> && !std::is_base_of_v<Object, T>) {
            made.kind = SettingKind::Record;
            made.typeName = "record";
            made.record = &RecordTable<T>;
        } else {
            static_assert(sizeof(T) == 0, "this member type cannot be a setting");
        }
        return made;
    }();
    return type;
}

// Lists each registered type's table on its TypeInfo.
void AttachSettings(TypeInfo& info, std::shared_ptr<SettingsTable> table);

} // namespace detail

// Registers a component type under `name` with the settings of its `Settings` table (if it has one).
template <class T>
requires std::is_base_of_v<Component, T> TypeInfo& RegisterComponent(std::string name) {
    ComponentTypeInfo<T>();
    TypeInfo& info = ComponentRegistry().Register<T>(name);
    auto table = detail::TableOf<T>(std::move(name));
    table->ownerOf = [](Object* object) -> void* { return dynamic_cast<T*>(object); };
    detail::AttachSettings(info, std::move(table));
    return info;
}

// Registers a data-asset type under `name` with the settings of its `Settings` table (if it has one).
template <class T>
requires std::is_base_of_v<DataAsset, T> TypeInfo& RegisterAsset(std::string name) {
    TypeInfo& info = AssetRegistry().Register<T>(name);
    auto table = detail::TableOf<T>(std::move(name));
    table->ownerOf = [](Object* object) -> void* { return dynamic_cast<T*>(object); };
    detail::AttachSettings(info, std::move(table));
    return info;
}

} // namespace engine
