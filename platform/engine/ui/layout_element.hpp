#pragma once

#include "platform/engine/component.hpp"

namespace engine {

// Sizes a layout group gives a child that it sizes itself; a negative value means "not set".
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
};

} // namespace engine
