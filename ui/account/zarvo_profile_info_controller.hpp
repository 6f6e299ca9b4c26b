/*
 * Declares a component that holds only label refs and does its work in OnEnable, with no
 * subscription to undo and so no OnDisable.
 */
#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/ui/text.hpp"

namespace bw {

// The profile popup's labels, filled from the cached user each time it opens.
class ZarvoProfileInfoController : public engine::Component {
public:
    // Gets the same user name as usernameInputText.
    engine::Ref<engine::Text> usernameTitleText;
    engine::Ref<engine::Text> usernameInputText;
    // Left as it is when no provider is stored.
    engine::Ref<engine::Text> signedInText;
    // Takes the wallet's address, or empty text without one.
    engine::Ref<engine::Text> ethText;

    static constexpr auto Settings = engine::MakeSettings(
        engine::Setting("usernameTitleText", &ZarvoProfileInfoController::usernameTitleText),
        engine::Setting("usernameInputText", &ZarvoProfileInfoController::usernameInputText),
        engine::Setting("signedInText", &ZarvoProfileInfoController::signedInText),
        engine::Setting("ethText", &ZarvoProfileInfoController::ethText));

protected:
    void OnEnable() override;
};

} // namespace bw
