#pragma once

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"

namespace bw {

// A boost pad: the extra forward speed it gives the rider for a moment.
class Boost_Cube : public engine::Component {
public:
    int Speed_Amount = 10;
    bool Show_Perfect = false;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("Speed_Amount", &Boost_Cube::Speed_Amount),
                             engine::Setting("Show_Perfect", &Boost_Cube::Show_Perfect));

    int GetSpeedAmount() const { return Speed_Amount; }
    bool GetShowPerfect() const { return Show_Perfect; }
};

} // namespace bw
