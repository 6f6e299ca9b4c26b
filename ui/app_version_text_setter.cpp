/*
 * Fills the version label at start: version 1.2 and build 34 give "v1.2 - 34".
 */
#include "ui/app_version_text_setter.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/engine/input/device.hpp"
#include "platform/engine/ui/text.hpp"

namespace bw {

void AppVersionTextSetter::Start() {
    auto* label = GetComponent<engine::Text>();
    // If either is missing, an error is logged and no text is written.
    if (label == nullptr || !versionData) {
        engine::Log::Error("AppVersionTextSetter needs a label on its object and a VersionData", this);
        return;
    }
    label->text = "v" + engine::Application::version() + " - " + versionData->buildVersion;
}

} // namespace bw
