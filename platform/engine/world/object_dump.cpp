/*
 * Turns a live object tree into indented JSON in the layout the scene loader reads. DumpObject
 * recurses through the children and hands each component's settings table to the setting writer,
 * together with a callback that puts a name to any object a setting refers to. That callback is
 * built once per dump and remembers the root, because what counts as inside or outside depends on
 * it.
 */
#include "platform/engine/world/object_dump.hpp"

#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/layers.hpp"
#include "platform/engine/world/scene_loader.hpp"
#include "platform/engine/world/setting_json.hpp"

namespace engine {
namespace {

using nlohmann::json;

// Anything that is neither an object, a transform nor a component gives null, and the caller then
// writes it as "outside".
const GameObject* OwnerObject(Object& object) {
    if (auto* asObject = dynamic_cast<GameObject*>(&object)) {
        return asObject;
    }
    if (auto* transform = dynamic_cast<Transform*>(&object)) {
        return &transform->gameObject();
    }
    if (auto* component = dynamic_cast<Component*>(&object)) {
        return &component->gameObject();
    }
    return nullptr;
}

// Builds the path upwards by putting names in front: for a Handle in a Door under the root Level
// it grows "/Handle", "/Door/Handle", "/Level/Door/Handle". If the climb ends without meeting the
// root, the object is outside the tree and the result is empty.
std::string PathFrom(const GameObject& root, const GameObject& object) {
    std::string path;
    for (const Transform* at = &object.transform(); at != nullptr; at = at->parent()) {
        path = "/" + at->gameObject().name + path;
        if (&at->gameObject() == &root) {
            return path;
        }
    }
    return {};
}

json Vector(const Vector3& v) {
    return json::array({v.x, v.y, v.z});
}

json DumpObject(const GameObject& object, const std::function<json(Object&)>& nameOf) {
    json out;
    out["name"] = object.name;
    out["tag"] = object.tag;
    const std::string layer = Layers::LayerToName(object.layer);
    // A layer without a name is written as its number; the loader accepts both forms.
    out["layer"] = layer.empty() ? json(object.layer) : json(layer);
    out["active"] = object.activeSelf();
    const Transform& transform = object.transform();
    const Quaternion& rotation = transform.localRotation();
    out["transform"] = {{"position", Vector(transform.localPosition())},
                        {"rotation", json::array({rotation.x, rotation.y, rotation.z, rotation.w})},
                        {"scale", Vector(transform.localScale())}};
    json components = json::array();
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        const Component& component = object.componentAt(i);
        const TypeInfo& type = component.typeInfo();
        json entry = {{"type", type.name}, {"enabled", component.enabled()}};
        if (type.settings != nullptr) {
            entry["settings"] = WriteSettingTable(
                *type.settings, type.settings->OwnerOf(const_cast<Component&>(component)), nameOf);
        }
        components.push_back(std::move(entry));
    }
    out["components"] = std::move(components);
    json children = json::array();
    for (const Transform* child : transform.children()) {
        children.push_back(DumpObject(child->gameObject(), nameOf));
    }
    out["children"] = std::move(children);
    return out;
}

} // namespace

std::string DumpObjectTree(const GameObject& root) {
    auto nameOf = [&root](Object& target) -> json {
        const GameObject* owner = OwnerObject(target);
        if (owner != nullptr) {
            std::string path = PathFrom(root, *owner);
            if (!path.empty()) {
                return path;
            }
            // Outside the dumped tree, the nearest ancestor that is a loaded template's root
            // decides. A reference to a part deep inside a template is therefore written as the
            // template's file alone.
            for (const Transform* at = &owner->transform(); at != nullptr; at = at->parent()) {
                std::string file = Scenes().TemplateFileOf(at->gameObject());
                if (!file.empty()) {
                    return json{{"template", file}};
                }
            }
        }
        return json{{"outside", target.name}};
    };
    return json{{"object", DumpObject(root, nameOf)}}.dump(2);
}

} // namespace engine
