/*
 * Translates between layer numbers, layer names and bit masks, using one process-wide table of
 * names. The table is filled with the built-in names on first use and can be changed afterwards,
 * so lookups reflect the names set at that moment.
 */
#include "platform/engine/core/layers.hpp"

#include <array>

namespace engine {
namespace {

std::array<std::string, Layers::COUNT>& Names() {
    static std::array<std::string, Layers::COUNT> names = [] {
        std::array<std::string, Layers::COUNT> made;
        made[0] = "Default";
        made[1] = "TransparentFX";
        // Index 3 is left empty here, as are those from 6 up.
        made[2] = "Ignore Raycast";
        made[4] = "Water";
        made[5] = "UI";
        return made;
    }();
    return names;
}

} // namespace

int Layers::NameToLayer(std::string_view name) {
    const auto& names = Names();
    for (int layer = 0; layer < COUNT; ++layer) {
        // Without the empty check, an empty name would match the first unnamed layer, such as 3.
        if (!name.empty() && names[static_cast<std::size_t>(layer)] == name) {
            // If two layers share a name, the lower number wins.
            return layer;
        }
    }
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= COUNT) {
        return {};
    }
    return Names()[static_cast<std::size_t>(layer)];
}

bool Layers::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= COUNT) {
        return false;
    }
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
    return true;
}

int Layers::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer >= 0) {
            // "Default" and "UI" give 1 | 32 = 33; unknown names add no bit.
            mask |= 1 << layer;
        }
    }
    return mask;
}

} // namespace engine
