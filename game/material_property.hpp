#pragma once

#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/math/math.hpp"
#include "platform/engine/render/texture.hpp"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace bw {

// A shader property and the candidate values one of which a decoration draws.
template <class T>
struct MaterialProperty {
    std::string name;
    std::vector<T> values;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("name", &MaterialProperty::name),
                             engine::Setting("values", &MaterialProperty::values));
};

using MaterialFloat = MaterialProperty<float>;
using MaterialInt = MaterialProperty<int>;

// Textures are pictures in memory, not scene data: these records are filled by code only.
struct MateriaTexture {
    std::string name;
    std::vector<std::shared_ptr<const engine::Texture2D>> values;
};

// With `fullRandom` the candidates are ignored for any opaque colour.
struct MaterialColor : MaterialProperty<engine::Color> {
    bool fullRandom = false;

    static constexpr auto Settings =
        std::tuple_cat(MaterialProperty<engine::Color>::Settings,
                       engine::MakeSettings(engine::Setting("fullRandom", &MaterialColor::fullRandom)));
};

} // namespace bw
