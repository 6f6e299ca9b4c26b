/*
 * Passes each sign-in error from the event straight to the label, where it replaces the one
 * before.
 */
#include "ui/account/zarvo_auth_error_text_listener.hpp"

#include "sdk/account/zarvo_auth.hpp"

namespace bw {

void ZarvoAuthErrorTextListener::OnEnable() {
    ZarvoAuth::OnAuthError.Add(ActionOf<std::string>::Bind<&ZarvoAuthErrorTextListener::OnAuthError>(this));
}

void ZarvoAuthErrorTextListener::OnDisable() {
    ZarvoAuth::OnAuthError.Remove(
        ActionOf<std::string>::Bind<&ZarvoAuthErrorTextListener::OnAuthError>(this));
}

void ZarvoAuthErrorTextListener::OnAuthError(std::string message) {
    // Without a label the message is dropped.
    if (_text != nullptr) {
        _text->text = std::move(message);
    }
}

} // namespace bw
