#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The 32 object layers and their names; layer masks have bit `1 << layer` set.
class Layers {
public:
    static constexpr int COUNT = 32;
    static constexpr int DEFAULT = 0;
    static constexpr int IGNORE_RAYCAST = 2;

    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // Names a user layer; false for out-of-range layers.
    static bool SetLayerName(int layer, std::string name);
    static int GetMask(std::initializer_list<std::string_view> names);
};

} // namespace engine
