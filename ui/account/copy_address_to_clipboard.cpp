/*
 * Copies the label's current text and then reports the copy to analytics; without a label neither
 * happens.
 */
#include "ui/account/copy_address_to_clipboard.hpp"

#include "platform/engine/input/device.hpp"
#include "sdk/analytics/analytics_controller.hpp"

namespace bw {

void CopyAddressToClipboard::Copy() {
    if (!text) {
        return;
    }
    engine::Application::SetSystemCopyBuffer(text->text);
    AnalyticsController::CopiedWalletAddressEvent();
}

} // namespace bw
