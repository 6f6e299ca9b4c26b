#pragma once

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"

namespace bw {

// One step of the stairs behind the finish line, or a raised floor: `Level` cubes tall.
class PlatformController : public engine::Component {
public:
    int Level = 0;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("Level", &PlatformController::Level));

    bool IsUsed() const { return _isUsed; }
    void Use() { _isUsed = true; }
    // Authoring: the step's height follows its level.
    void Apply();

private:
    bool _isUsed = false;
};

} // namespace bw
