#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/engine/ui/text_format.hpp"
#include "toolbox/scene_event.hpp"

#include <string>

namespace bw {

// Writes a number variable into the label on its own object with `decimals` decimals and group
// separators, then runs `onValueChanged`; subscribes once, on its first frame. Variants say how the value
// is computed and what else follows the text.
template <class T, class TVar>
class NumberTextListener : public engine::Component {
public:
    engine::Ref<TVar> var;
    int decimals = 0;
    std::string prefix;
    std::string suffix;
    bool autoUpdateOnChange = true;
    bool isValueOffset = false;
    float valueOffset = 0.0f;
    bool isValueMultiplied = false;
    float multiple = 1.0f;
    SceneEvent<> onValueChanged;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("var", &NumberTextListener::var),
                             engine::Setting("decimals", &NumberTextListener::decimals),
                             engine::Setting("prefix", &NumberTextListener::prefix),
                             engine::Setting("suffix", &NumberTextListener::suffix),
                             engine::Setting("autoUpdateOnChange", &NumberTextListener::autoUpdateOnChange),
                             engine::Setting("isValueOffset", &NumberTextListener::isValueOffset),
                             engine::Setting("valueOffset", &NumberTextListener::valueOffset),
                             engine::Setting("isValueMultiplied", &NumberTextListener::isValueMultiplied),
                             engine::Setting("multiple", &NumberTextListener::multiple));

    virtual void SetText() {}

protected:
    void Start() override {
        text = GetComponent<engine::Text>();
        if (autoUpdateOnChange && var) {
            var->onChange.Add(Action::Bind<&NumberTextListener::UpdateAndNotify>(this), this);
        }
        UpdateAndNotify();
    }

    // prefix + the value (offset, or else multiplied, in T's precision) + suffix.
    void WriteValue() {
        if (text == nullptr || !var) {
            return;
        }
        const T value = var->v();
        const T shown = isValueOffset       ? value + static_cast<T>(valueOffset)
                        : isValueMultiplied ? value * static_cast<T>(multiple)
                                            : value;
        text->text = prefix + engine::FormatNumber(static_cast<double>(shown), decimals) + suffix;
    }

    engine::Text* text = nullptr;

private:
    void UpdateAndNotify() {
        SetText();
        onValueChanged.Invoke();
    }
};

} // namespace bw
