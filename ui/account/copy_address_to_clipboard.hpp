#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/ui/text.hpp"

namespace bw {

// Puts the wallet address shown in `text` on the system clipboard.
class CopyAddressToClipboard : public engine::Component {
public:
    engine::Ref<engine::Text> text;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("text", &CopyAddressToClipboard::text));

    void Copy();

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace bw
