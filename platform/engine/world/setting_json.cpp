/*
 * Converts settings between JSON and typed values in memory, guided by the SettingType of each
 * value. Reading walks a table key by key, goes down into lists, maps and records through
 * ReadValue, and notes each problem with its place instead of stopping, so one pass gathers many.
 * Assets and templates are set at once through the sources, while paths to scene objects are
 * queued with the address of their slot. Writing walks the same kinds and leaves the form of scene
 * references to the caller's nameOf.
 */
#include "platform/engine/world/setting_json.hpp"

#include <cmath>
#include <cstdio>

namespace engine {

using nlohmann::json;

namespace {

// Array of `count` numbers, or an object with the one-letter keys in `names` (missing keys keep `out`).
bool ReadComponents(const json& value, float* out, int count, const char* names) {
    // Numbers are stored as they are checked, so a failure can leave some of them behind: [1, 2,
    // "a"] has already written 1 and 2. A caller that must keep its old value passes a copy.
    if (value.is_array()) {
        if (static_cast<int>(value.size()) != count) {
            return false;
        }
        for (int i = 0; i < count; ++i) {
            if (!value[static_cast<std::size_t>(i)].is_number()) {
                return false;
            }
            out[i] = value[static_cast<std::size_t>(i)].get<float>();
        }
        return true;
    }
    if (!value.is_object()) {
        return false;
    }
    for (const auto& [key, item] : value.items()) {
        // The search covers only the first `count` letters and its offset is the slot: with "xyz",
        // the key "z" is found at 2 and fills out[2]. Empty, longer or unlisted keys fail the
        // whole value, so a misspelt key is not passed over.
        const char* at = key.size() == 1
                             ? std::char_traits<char>::find(names, static_cast<std::size_t>(count), key[0])
                             : nullptr;
        if (at == nullptr || !item.is_number()) {
            return false;
        }
        out[at - names] = item.get<float>();
    }
    return true;
}

std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.append(1, '\'').append(text).append(1, '\'');
    return quoted;
}

// Each channel is clamped to 0..1 and rounded to a byte, so that it fits two hex digits: 0.5 gives
// 127.5, rounds to 128 and is written as 80. Values above 1 come out as FF, and steps finer than
// 1/255 are lost.
std::string HexColor(const Color& color) {
    auto byte = [](float channel) {
        return static_cast<unsigned>(std::lround(std::fmin(std::fmax(channel, 0.0f), 1.0f) * 255.0f));
    };
    char text[16];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b),
                  byte(color.a));
    return text;
}

} // namespace

// Works on a copy that starts from the present value, so {"y": 5} changes only y and a refused
// value leaves `out` as it was.
bool ReadVector3(const json& value, Vector3& out) {
    Vector3 read = out;
    if (!ReadComponents(value, &read.x, 3, "xyz")) {
        return false;
    }
    out = read;
    return true;
}

bool ReadQuaternion(const json& value, Quaternion& out) {
    // The Euler form must stand alone. With a second key beside it the object falls through to the
    // component form, where "euler" is refused as a key longer than one letter.
    if (value.is_object() && value.size() == 1 && value.contains("euler")) {
        Vector3 euler;
        if (!ReadVector3(value["euler"], euler)) {
            return false;
        }
        out = Quaternion::Euler(euler);
        return true;
    }
    // Missing keys fall back to the identity rotation, not to the value already in `out`.
    float xyzw[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    if (!ReadComponents(value, xyzw, 4, "xyzw")) {
        return false;
    }
    // The file order is x, y, z, w, but this constructor takes w first.
    Quaternion read(xyzw[3], xyzw[0], xyzw[1], xyzw[2]);
    // A length near zero or not finite cannot be normalized, so it is refused. Other lengths are
    // accepted and scaled to 1: [0, 0, 0, 2] becomes [0, 0, 0, 1].
    const float length = glm::length(glm::quat(read));
    if (!std::isfinite(length) || length < 1e-6f) {
        return false;
    }
    out = glm::normalize(glm::quat(read));
    return true;
}

// Settings that the JSON does not name keep what `owner` already holds. An unknown key is noted
// and skipped, so the settings after it are still read and checked.
void SettingJsonReader::ReadTable(const SettingsTable& table, void* owner, const json& settings,
                                  const std::string& where, GameObject* from) {
    if (!settings.is_object()) {
        Problem(where, "settings must be an object");
        return;
    }
    for (const auto& [key, value] : settings.items()) {
        const std::string at = where + "." + key;
        const SettingInfo* setting = table.Find(key);
        if (setting == nullptr) {
            Problem(at, "unknown setting of " + table.typeName);
            continue;
        }
        ReadValue(*setting->type, setting->In(owner), value, at, from);
    }
}

bool SettingJsonReader::ReadFloats(const json& value, float* out, int count, const char* names) {
    return ReadComponents(value, out, count, names);
}

// `value` must point to memory of the C++ type that `type.kind` stands for; the casts below rely
// on that pairing and cannot check it. The JSON type is tested before each get or get_ref, because
// these throw on a mismatch.
void SettingJsonReader::ReadValue(const SettingType& type, void* value, const json& json,
                                  const std::string& where, GameObject* from) {
    switch (type.kind) {
    case SettingKind::Bool:
        if (!json.is_boolean()) {
            return Problem(where, "expected true or false");
        }
        *static_cast<bool*>(value) = json.get<bool>();
        return;
    case SettingKind::Number: {
        // An integral setting takes 3 but not 3.0, which the JSON library holds as a
        // floating-point number; other number settings take both.
        if (!json.is_number() || (type.integral && !json.is_number_integer())) {
            return Problem(where, type.integral ? "expected an integer" : "expected a number");
        }
        const double number = json.get<double>();
        if (number < type.minValue || number > type.maxValue) {
            return Problem(where, "number out of range");
        }
        if (type.integral) {
            // Read integers exactly: doubles lose the low digits of 64-bit values.
            if (json.is_number_unsigned()) {
                type.setNumber(value, static_cast<double>(json.get<std::uint64_t>()));
            } else {
                type.setNumber(value, static_cast<double>(json.get<std::int64_t>()));
            }
        } else {
            type.setNumber(value, number);
        }
        return;
    }
    case SettingKind::String:
        if (!json.is_string()) {
            return Problem(where, "expected a string");
        }
        *static_cast<std::string*>(value) = json.get<std::string>();
        return;
    case SettingKind::Enum:
        if (!json.is_string() || !type.parseEnum(json.get_ref<const std::string&>(), value)) {
            return Problem(where, "expected one of " + type.enumNames());
        }
        return;
    case SettingKind::Vector2:
        if (!ReadFloats(json, &static_cast<Vector2*>(value)->x, 2, "xy")) {
            Problem(where, "expected a vector [x, y]");
        }
        return;
    case SettingKind::Vector3:
        if (!ReadVector3(json, *static_cast<Vector3*>(value))) {
            Problem(where, "expected a vector [x, y, z]");
        }
        return;
    case SettingKind::Vector4:
        if (!ReadFloats(json, &static_cast<Vector4*>(value)->x, 4, "xyzw")) {
            Problem(where, "expected a vector [x, y, z, w]");
        }
        return;
    case SettingKind::Color: {
        auto& color = *static_cast<Color*>(value);
        if (json.is_string()) {
            if (!Color::TryParseHtml(json.get_ref<const std::string&>().c_str(), color)) {
                Problem(where, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
            }
            return;
        }
        // Alpha starts at 1 while the other channels start from the present colour. So [1, 0, 0]
        // is opaque red, and {"g": 0.5} keeps red and blue but sets alpha to 1.
        float rgba[4] = {color.r, color.g, color.b, 1.0f};
        const bool read = json.is_array() && json.size() == 3 ? ReadFloats(json, rgba, 3, "rgb")
                                                              : ReadFloats(json, rgba, 4, "rgba");
        if (!read) {
            return Problem(where, "expected a colour \"#RRGGBB\", [r, g, b] or [r, g, b, a]");
        }
        color = Color(rgba[0], rgba[1], rgba[2], rgba[3]);
        return;
    }
    case SettingKind::Quaternion:
        if (!ReadQuaternion(json, *static_cast<Quaternion*>(value))) {
            Problem(where, "expected a rotation [x, y, z, w] or {\"euler\": [x, y, z]}");
        }
        return;
    case SettingKind::List:
        if (!json.is_array()) {
            return Problem(where, "expected a list");
        }
        // The list gets its final length before the first element is read, because a queued scene
        // reference keeps the address of its element, which later growth could move.
        type.resize(value, json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            ReadValue(*type.element, type.at(value, i), json[i], where + "[" + std::to_string(i) + "]", from);
        }
        return;
    case SettingKind::Map:
        if (!json.is_object()) {
            return Problem(where, "expected an object of named values");
        }
        // Emptying the map first drops the entries it had, so those in the file replace them
        // instead of being merged in.
        type.resize(value, 0);
        for (const auto& [key, item] : json.items()) {
            ReadValue(*type.element, type.slot(value, key), item, where + "[" + Quoted(key) + "]", from);
        }
        return;
    case SettingKind::Record:
        return ReadTable(type.record(), value, json, where, from);
    case SettingKind::SceneReference:
    case SettingKind::AssetReference:
        return ReadReference(type, value, json, where, from);
    }
}

void SettingJsonReader::ReadReference(const SettingType& type, void* value, const json& json,
                                      const std::string& where, GameObject* from) {
    const std::string& targetName = type.target().name;
    if (json.is_null()) {
        type.setRef(value, nullptr);
        return;
    }
    if (type.kind == SettingKind::AssetReference) {
        if (!json.is_string()) {
            return Problem(where, "expected the name of a " + targetName);
        }
        DataAsset* asset = _sources.findAsset(json.get_ref<const std::string&>());
        if (asset == nullptr) {
            return Problem(where, "no data asset named " + Quoted(json.get_ref<const std::string&>()));
        }
        if (!type.setRef(value, asset)) {
            return Problem(where, "data asset " + Quoted(asset->name) + " is not a " + targetName);
        }
        return;
    }
    // Templates are handled before the scene reference check below, since a data asset may name a
    // template though it may not name a scene object.
    if (json.is_object() && json.size() == 1 && json.contains("template") && json["template"].is_string()) {
        const std::string& file = json["template"].get_ref<const std::string&>();
        GameObject* root = _sources.loadTemplate(file);
        if (root == nullptr) {
            return Problem(where, "template " + Quoted(file) + " could not be loaded");
        }
        Object* picked = type.pick(*root);
        if (picked == nullptr || !type.setRef(value, picked)) {
            return Problem(where, "template " + Quoted(file) + " has no " + targetName);
        }
        return;
    }
    if (!json.is_string()) {
        return Problem(where, "expected a path to a " + targetName + ", {\"template\": file} or null");
    }
    if (!_sources.allowSceneReferences) {
        return Problem(where, "a data asset cannot refer to scene objects");
    }
    // Whether the path leads anywhere is not checked yet. The entry holds the addresses of the
    // slot and of the type, so neither may move or be destroyed before it is resolved; the path
    // and the place are copies.
    _pending.push_back({&type, value, json.get<std::string>(), from, where});
}

json WriteSettingValue(const SettingType& type, const void* value,
                       const std::function<json(Object&)>& nameOf) {
    // `at` and `entries` are given a non-const pointer; the cast serves those calls, and this
    // function writes nothing through it.
    void* mutableValue = const_cast<void*>(value);
    switch (type.kind) {
    case SettingKind::Bool:
        return *static_cast<const bool*>(value);
    case SettingKind::Number:
        // The cast makes the JSON number an integer, written as 3 and not 3.0, which ReadValue
        // would refuse for an integral setting.
        if (type.integral) {
            return static_cast<std::int64_t>(type.getNumber(value));
        }
        return type.getNumber(value);
    case SettingKind::String:
        return *static_cast<const std::string*>(value);
    case SettingKind::Enum:
        return std::string(type.enumName(value));
    case SettingKind::Vector2: {
        const auto& v = *static_cast<const Vector2*>(value);
        return json::array({v.x, v.y});
    }
    case SettingKind::Vector3: {
        const auto& v = *static_cast<const Vector3*>(value);
        return json::array({v.x, v.y, v.z});
    }
    case SettingKind::Vector4: {
        const auto& v = *static_cast<const Vector4*>(value);
        return json::array({v.x, v.y, v.z, v.w});
    }
    case SettingKind::Color:
        return HexColor(*static_cast<const Color*>(value));
    case SettingKind::Quaternion: {
        const auto& q = *static_cast<const Quaternion*>(value);
        return json::array({q.x, q.y, q.z, q.w});
    }
    case SettingKind::List: {
        json list = json::array();
        for (std::size_t i = 0; i < type.size(value); ++i) {
            list.push_back(WriteSettingValue(*type.element, type.at(mutableValue, i), nameOf));
        }
        return list;
    }
    case SettingKind::Map: {
        json map = json::object();
        for (const auto& [key, item] : type.entries(mutableValue)) {
            map[std::string(key)] = WriteSettingValue(*type.element, item, nameOf);
        }
        return map;
    }
    case SettingKind::Record:
        return WriteSettingTable(type.record(), value, nameOf);
    case SettingKind::AssetReference:
        if (Object* asset = type.getRef(value)) {
            return asset->name;
        }
        return nullptr;
    case SettingKind::SceneReference:
        if (Object* object = type.getRef(value)) {
            return nameOf(*object);
        }
        return nullptr;
    }
    return nullptr;
}

json WriteSettingTable(const SettingsTable& table, const void* owner,
                       const std::function<json(Object&)>& nameOf) {
    // Starting from an object makes a table without settings come out as {} and not null, which
    // ReadTable would refuse. Settings are written whatever their value, defaults included.
    json settings = json::object();
    for (const SettingInfo& setting : table.settings) {
        settings[setting.name] = WriteSettingValue(*setting.type, setting.In(owner), nameOf);
    }
    return settings;
}

} // namespace engine
