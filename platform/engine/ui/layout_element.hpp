#pragma once

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"

namespace engine {

// Sizes a layout group gives a child that it sizes itself; a negative value means "not set".
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
    static constexpr auto Settings = MakeSettings(Setting("ignoreLayout", &LayoutElement::ignoreLayout),
                                                  Setting("preferredWidth", &LayoutElement::preferredWidth),
                                                  Setting("preferredHeight", &LayoutElement::preferredHeight),
                                                  Setting("flexibleWidth", &LayoutElement::flexibleWidth),
                                                  Setting("flexibleHeight", &LayoutElement::flexibleHeight));
};

} // namespace engine
