/*
 * Stores shader properties in one map per type, keyed by name. Integer ids are indices into a name
 * list shared by all materials, and the id overloads turn them back into names before the lookup.
 */
#include "platform/engine/render/material.hpp"

#include <vector>

namespace engine {
namespace {

// These maps are searched by std::string, so the view is copied into one for each lookup.
template <class Map>
auto Find(const Map& map, std::string_view name) {
    return map.find(std::string(name));
}

// Created on first use, so it is ready even for callers that run during static initialisation.
std::vector<std::string>& PropertyNames() {
    static std::vector<std::string> names;
    return names;
}

} // namespace

// Names are only ever appended, which keeps earlier ids valid; a repeated name gets its first id
// back.
int Material::PropertyToID(std::string_view name) {
    auto& names = PropertyNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            return static_cast<int>(i);
        }
    }
    names.emplace_back(name);
    return static_cast<int>(names.size() - 1);
}

// An unknown id gives an empty view. A returned view must not be kept across registration of a new
// name, which can move the strings.
std::string_view Material::PropertyName(int id) {
    const auto& names = PropertyNames();
    return id >= 0 && static_cast<std::size_t>(id) < names.size()
               ? std::string_view(names[static_cast<std::size_t>(id)])
               : std::string_view();
}

Color Material::GetColor(std::string_view name) const {
    auto found = Find(colors, name);
    return found == colors.end() ? Color::black() : found->second;
}

float Material::GetFloat(std::string_view name) const {
    auto found = Find(floats, name);
    return found == floats.end() ? 0.0f : found->second;
}

int Material::GetInt(std::string_view name) const {
    auto found = Find(ints, name);
    return found == ints.end() ? 0 : found->second;
}

// The main texture is kept in both places; it is copied to the field first because the map entry
// then takes the pointer by move.
void Material::SetTexture(std::string_view name, std::shared_ptr<const Texture2D> texture) {
    if (name == "_MainTex") {
        mainTexture = texture;
    }
    textures[std::string(name)] = std::move(texture);
}

std::shared_ptr<const Texture2D> Material::GetTexture(std::string_view name) const {
    if (name == "_MainTex") {
        return mainTexture;
    }
    auto found = Find(textures, name);
    return found == textures.end() ? nullptr : found->second;
}

bool Material::HasProperty(std::string_view name) const {
    return Find(colors, name) != colors.end() || Find(floats, name) != floats.end() ||
           Find(ints, name) != ints.end() || Find(textures, name) != textures.end();
}

} // namespace engine
