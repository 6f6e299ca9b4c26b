#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/ui/text.hpp"
#include "toolbox/typed_vars.hpp"

#include <string>

namespace bw {

// Writes an integer variable into the label on its own object: prefix, the value (offset, or else
// multiplied, when asked), suffix. Subscribes once, on its first frame.
class IntTextListener : public engine::Component {
public:
    engine::Ref<IntVar> var;
    std::string prefix;
    std::string suffix;
    bool autoUpdateOnChange = true;
    bool isValueOffset = false;
    int valueOffset = 0;
    bool isValueMultiplied = false;
    int multiple = 1;

    static constexpr auto Settings = engine::MakeSettings(
        engine::Setting("var", &IntTextListener::var), engine::Setting("prefix", &IntTextListener::prefix),
        engine::Setting("suffix", &IntTextListener::suffix),
        engine::Setting("autoUpdateOnChange", &IntTextListener::autoUpdateOnChange),
        engine::Setting("isValueOffset", &IntTextListener::isValueOffset),
        engine::Setting("valueOffset", &IntTextListener::valueOffset),
        engine::Setting("isValueMultiplied", &IntTextListener::isValueMultiplied),
        engine::Setting("multiple", &IntTextListener::multiple));

    void SetText();

protected:
    void Start() override;

private:
    engine::Text* m_text = nullptr;
};

} // namespace bw
