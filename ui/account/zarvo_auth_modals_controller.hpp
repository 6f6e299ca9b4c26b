#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "ui/account/zarvo_register_form.hpp"

#include <string>

namespace bw {

// Opens and closes the account popups as the account services go, from its first frame to its end.
class ZarvoAuthModalsController : public engine::Component {
public:
    engine::Ref<ZarvoRegisterForm> registerForm;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("registerForm", &ZarvoAuthModalsController::registerForm));

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnSignedIn();
    void OnLoggedOut();
    void OnDeleteRequested();
    void OnRegistrationRequested(std::string email);

    bool _subscribed = false;
};

} // namespace bw
