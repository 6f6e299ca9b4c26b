#include "ui/account/copy_address_to_clipboard.hpp"

#include "platform/engine/input/device.hpp"
#include "platform/engine/ui/button.hpp"
#include "sdk/analytics/analytics_controller.hpp"

namespace bw {

// The copy button on the same object calls Copy, as the scene's click list would.
void CopyAddressToClipboard::Awake() {
    if (auto* button = GetComponent<engine::Button>()) {
        button->onClick.AddListener([this] { Copy(); }, this);
    }
}

void CopyAddressToClipboard::OnDestroy() {
    if (auto* button = GetComponent<engine::Button>()) {
        button->onClick.RemoveListeners(this);
    }
}

void CopyAddressToClipboard::Copy() {
    if (!text) {
        return;
    }
    engine::Application::SetSystemCopyBuffer(text->text);
    AnalyticsController::CopiedWalletAddressEvent();
}

} // namespace bw
