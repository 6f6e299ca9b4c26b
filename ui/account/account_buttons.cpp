/*
 * Passes account button clicks on to ZarvoAuth and ZarvoUser without waiting for or checking a
 * result. `signInProvider` matters only while `useWeb3Auth` is on.
 */
#include "ui/account/account_buttons.hpp"

#include "sdk/account/zarvo_auth.hpp"
#include "sdk/account/zarvo_user.hpp"

namespace bw {

void ZarvoSignInButton::OnClick() {
    if (useWeb3Auth) {
        ZarvoAuth::Instance().Web3AuthLogin(signInProvider);
    } else {
        ZarvoAuth::Instance().MetamaskLogin();
    }
}

void ZarvoLogOutButton::OnClick() {
    ZarvoUser::Logout();
}

void ZarvoDeleteRequestButton::OnClick() {
    ZarvoUser::RequestDelete();
}

void ZarvoDeleteAccountButton::OnClick() {
    ZarvoUser::Instance().DeleteAccount();
}

} // namespace bw
