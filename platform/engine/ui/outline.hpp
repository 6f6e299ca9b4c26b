#pragma once

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/math/math.hpp"

namespace engine {

// An outline drawn around the graphic on the same object, offset by effectDistance pixels.
class Outline : public Component {
public:
    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 effectDistance{1.0f, -1.0f};
    static constexpr auto Settings = MakeSettings(Setting("effectColor", &Outline::effectColor),
                                                  Setting("effectDistance", &Outline::effectDistance));
};

} // namespace engine
