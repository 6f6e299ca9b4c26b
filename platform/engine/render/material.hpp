#pragma once

#include "platform/engine/core/data_asset.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/math/math.hpp"
#include "platform/engine/render/texture.hpp"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A shader's named properties (colours, floats, ints, textures) as the renderer will read them. Shared
// materials are data assets of a scene; a renderer's per-object materials are copies of them.
class Material : public DataAsset {
public:
    static constexpr std::string_view COLOR = "_Color";

    std::string shader = "Standard";
    std::map<std::string, Color> colors;
    std::map<std::string, float> floats;
    std::map<std::string, int> ints;
    std::map<std::string, std::shared_ptr<const Texture2D>> textures;
    std::shared_ptr<const Texture2D> mainTexture;

    // A stable identifier of a property name, for callers that look the name up once.
    static int PropertyToID(std::string_view name);
    static std::string_view PropertyName(int id);

    Color color() const { return GetColor(COLOR); }
    void SetColor(const Color& value) { SetColor(COLOR, value); }
    void SetColor(std::string_view name, const Color& value) { colors[std::string(name)] = value; }
    void SetColor(int id, const Color& value) { SetColor(PropertyName(id), value); }
    // Unset properties read as their type's zero (black for colours), as shaders do.
    Color GetColor(std::string_view name) const;
    Color GetColor(int id) const { return GetColor(PropertyName(id)); }
    void SetFloat(std::string_view name, float value) { floats[std::string(name)] = value; }
    void SetFloat(int id, float value) { SetFloat(PropertyName(id), value); }
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const { return GetFloat(PropertyName(id)); }
    void SetInt(std::string_view name, int value) { ints[std::string(name)] = value; }
    void SetInt(int id, int value) { SetInt(PropertyName(id), value); }
    int GetInt(std::string_view name) const;
    int GetInt(int id) const { return GetInt(PropertyName(id)); }
    void SetTexture(std::string_view name, std::shared_ptr<const Texture2D> texture);
    std::shared_ptr<const Texture2D> GetTexture(std::string_view name) const;
    bool HasProperty(std::string_view name) const;

    static constexpr auto Settings =
        MakeSettings(Setting("shader", &Material::shader), Setting("colors", &Material::colors),
                     Setting("floats", &Material::floats), Setting("ints", &Material::ints));
};

} // namespace engine
