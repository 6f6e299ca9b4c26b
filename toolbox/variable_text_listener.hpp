#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/data_asset.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/ui/text.hpp"

#include <string>

namespace bw {

class ISOVariable;

// Writes any variable's text form into the label on its own object, between a prefix and a suffix.
class VariableTextListener : public engine::Component {
public:
    engine::Ref<engine::DataAsset> variable; // a variable of any type
    std::string prefix;
    std::string suffix;
    bool autoUpdateOnChange = true;

    static constexpr auto Settings = engine::MakeSettings(
        engine::Setting("variable", &VariableTextListener::variable),
        engine::Setting("prefix", &VariableTextListener::prefix),
        engine::Setting("suffix", &VariableTextListener::suffix),
        engine::Setting("autoUpdateOnChange", &VariableTextListener::autoUpdateOnChange));

    void SetText();

protected:
    void Start() override;

private:
    ISOVariable* Variable() const;

    engine::Text* _textLabel = nullptr;
};

} // namespace bw
