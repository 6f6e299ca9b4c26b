#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/ui/text.hpp"
#include "ui/account/own_button_click.hpp"

namespace bw {

// Puts the wallet address shown in `text` on the system clipboard; the button on its object copies.
class CopyAddressToClipboard : public OwnButtonClick {
public:
    engine::Ref<engine::Text> text;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("text", &CopyAddressToClipboard::text));

    void Copy();
    void OnClick() override { Copy(); }
};

} // namespace bw
