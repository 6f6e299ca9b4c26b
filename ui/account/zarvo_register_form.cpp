/*
 * Checks a user name and an email and sends them to the sign-up service. InitFields sets the
 * starting values, the field listeners copy each change into _username and _email, and the button
 * is then recomputed from these two strings, not from the fields. A press hands them to Register
 * and shows the loader, which goes when an error arrives or the form is disabled.
 */
#include "ui/account/zarvo_register_form.hpp"

#include "platform/engine/core/game_object.hpp"
#include "sdk/account/zarvo_auth.hpp"

#include <regex>

namespace bw {

namespace {

bool Matches(std::string_view text, const std::regex& expression) {
    return !text.empty() && std::regex_match(text.begin(), text.end(), expression);
}

} // namespace

bool ZarvoRegisterForm::IsValidUsername(std::string_view username) {
    // Built at the first call and kept, as compiling a regex is costly. "ab1" passes; "ab" is too
    // short and "123" lacks the letter that the lookahead asks for.
    static const std::regex expression(USERNAME_REGEX.begin(), USERNAME_REGEX.end());
    return Matches(username, expression);
}

bool ZarvoRegisterForm::IsValidEmail(std::string_view email) {
    // One or two dotted parts may come before the ending, so a domain of two or three parts fits
    // and one of four doesn't.
    static const std::regex expression(EMAIL_REGEX.begin(), EMAIL_REGEX.end());
    return Matches(email, expression);
}

void ZarvoRegisterForm::OnEnable() {
    if (usernameInputField) {
        usernameInputField->onValueChanged.AddListener([this](const std::string& t) { OnUsernameChanged(t); },
                                                       this);
    }
    if (emailInputField) {
        emailInputField->onValueChanged.AddListener([this](const std::string& t) { OnEmailChanged(t); },
                                                    this);
        emailInputField->onEndEdit.AddListener([this](const std::string& t) { OnEmailEndEdit(t); }, this);
    }
    if (registerButton) {
        registerButton->onClick.AddListener([this] { OnRegisterClicked(); }, this);
    }
    ZarvoAuth::OnAuthError.Add(ActionOf<std::string>::Bind<&ZarvoRegisterForm::OnAuthError>(this));
}

void ZarvoRegisterForm::OnDisable() {
    if (usernameInputField) {
        usernameInputField->onValueChanged.RemoveListeners(this);
    }
    if (emailInputField) {
        emailInputField->onValueChanged.RemoveListeners(this);
        emailInputField->onEndEdit.RemoveListeners(this);
    }
    if (registerButton) {
        registerButton->onClick.RemoveListeners(this);
    }
    ZarvoAuth::OnAuthError.Remove(ActionOf<std::string>::Bind<&ZarvoRegisterForm::OnAuthError>(this));
    // No sign-in is heard here, so after a success the loader goes with the form.
    if (loader) {
        loader->Hide();
    }
}

void ZarvoRegisterForm::InitFields(const std::string& email) {
    _email = email;
    _username.clear();
    if (usernameInputField) {
        // Set without notice, so OnUsernameChanged doesn't run and the button must be switched off
        // by hand.
        usernameInputField->SetTextWithoutNotify("");
    }
    SetRegisterInteractable(false);
    if (emailInputField) {
        emailInputField->SetTextWithoutNotify(_email);
        // A given email hides the field but stays in _email, where the button's check still
        // applies to it.
        emailInputField->gameObject().SetActive(_email.empty());
    }
}

void ZarvoRegisterForm::OnUsernameChanged(const std::string& text) {
    _username = text;
    UpdateRegisterButton();
}

void ZarvoRegisterForm::OnEmailChanged(const std::string& text) {
    _email = text;
    UpdateRegisterButton();
}

void ZarvoRegisterForm::OnEmailEndEdit(const std::string& text) {
    if (emailError) {
        // Judged when editing ends, not at each key; an empty field shows no error, though it
        // keeps the button off.
        emailError->SetActive(!text.empty() && !IsValidEmail(text));
    }
}

void ZarvoRegisterForm::OnRegisterClicked() {
    ZarvoAuth::Instance().Register(_username, _email);
    SetRegisterInteractable(false);
    if (loader) {
        loader->Show();
    }
}

void ZarvoRegisterForm::OnAuthError(std::string) {
    if (loader) {
        loader->Hide();
    }
}

void ZarvoRegisterForm::SetRegisterInteractable(bool interactable) {
    if (registerButton) {
        registerButton->interactable = interactable;
    }
}

void ZarvoRegisterForm::UpdateRegisterButton() {
    SetRegisterInteractable(IsValidUsername(_username) && IsValidEmail(_email));
}

} // namespace bw
