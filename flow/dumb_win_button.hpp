#pragma once

#include "platform/engine/core/component.hpp"

namespace bw {

// Development aid: a click ends the level at once with a random score from 0 to 99.
class DumbWinButton : public engine::Component {
public:
    void Win();

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace bw
