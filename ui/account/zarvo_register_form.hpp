#pragma once

#include "flow/loader.hpp"
#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/input_field.hpp"

#include <string>
#include <string_view>

namespace bw {

// The sign-up form: a user name and, when the login network gave none, an email. Register is offered
// only while both are valid, and is taken away by a press until a field changes.
class ZarvoRegisterForm : public engine::Component {
public:
    static constexpr std::string_view USERNAME_REGEX = "^(?=.*[a-zA-Z])[a-zA-Z0-9_-]{3,15}$";
    static constexpr std::string_view EMAIL_REGEX = R"(^([\w\.\-]+)@((?:[\w\-]+\.){1,2}\w{2,})$)";

    engine::Ref<engine::Button> registerButton;
    engine::Ref<engine::InputField> usernameInputField;
    engine::Ref<engine::InputField> emailInputField;
    engine::Ref<engine::GameObject> emailError;
    engine::Ref<Loader> loader;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("registerButton", &ZarvoRegisterForm::registerButton),
                             engine::Setting("usernameInputField", &ZarvoRegisterForm::usernameInputField),
                             engine::Setting("emailInputField", &ZarvoRegisterForm::emailInputField),
                             engine::Setting("emailError", &ZarvoRegisterForm::emailError),
                             engine::Setting("loader", &ZarvoRegisterForm::loader));

    static bool IsValidUsername(std::string_view username);
    static bool IsValidEmail(std::string_view email);

    // Opens the form for a new player; an email from the login network is used as it came.
    void InitFields(const std::string& email);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnUsernameChanged(const std::string& text);
    void OnEmailChanged(const std::string& text);
    void OnEmailEndEdit(const std::string& text);
    void OnRegisterClicked();
    void OnAuthError(std::string message);
    void SetRegisterInteractable(bool interactable);
    void UpdateRegisterButton();

    std::string _username;
    std::string _email;
};

} // namespace bw
