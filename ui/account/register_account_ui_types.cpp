/*
 * Ties the account components to the names under which the engine registers them. The one function
 * is a flat list of calls, one for each type, with no branches and no result to check. Each string
 * here spells its type's name, but it is a separate literal, so renaming a class leaves the
 * registered name as it was. A new component needs its header above and a line in the list.
 */
#include "ui/account/register_account_ui_types.hpp"

#include "platform/engine/core/settings_table.hpp"
#include "ui/account/account_buttons.hpp"
#include "ui/account/avatar_skin_manager.hpp"
#include "ui/account/check_internet_button.hpp"
#include "ui/account/copy_address_to_clipboard.hpp"
#include "ui/account/profile_picture_image_setter.hpp"
#include "ui/account/signup_wall_controller.hpp"
#include "ui/account/wallet_transport_listener.hpp"
#include "ui/account/zarvo_auth_error_text_listener.hpp"
#include "ui/account/zarvo_auth_guard.hpp"
#include "ui/account/zarvo_auth_modals_controller.hpp"
#include "ui/account/zarvo_player_info_tab_controller.hpp"
#include "ui/account/zarvo_profile_info_controller.hpp"
#include "ui/account/zarvo_register_form.hpp"

namespace bw {

void RegisterAccountUiTypes() {
    engine::RegisterComponent<ZarvoSignInButton>("ZarvoSignInButton");
    engine::RegisterComponent<ZarvoLogOutButton>("ZarvoLogOutButton");
    engine::RegisterComponent<ZarvoDeleteRequestButton>("ZarvoDeleteRequestButton");
    engine::RegisterComponent<ZarvoDeleteAccountButton>("ZarvoDeleteAccountButton");
    engine::RegisterComponent<ZarvoRegisterForm>("ZarvoRegisterForm");
    engine::RegisterComponent<ZarvoAuthErrorTextListener>("ZarvoAuthErrorTextListener");
    engine::RegisterComponent<ZarvoProfileInfoController>("ZarvoProfileInfoController");
    engine::RegisterComponent<ZarvoPlayerInfoTabController>("ZarvoPlayerInfoTabController");
    // The next three derive from ZarvoAuthGuard, which has no line of its own: its OnAuthChanged
    // is pure virtual, so it can't be instantiated.
    engine::RegisterComponent<HudZarvoAuthGuard>("HudZarvoAuthGuard");
    engine::RegisterComponent<TabBarZarvoAuthGuard>("TabBarZarvoAuthGuard");
    engine::RegisterComponent<RarityArrowsAuthGuard>("RarityArrowsAuthGuard");
    engine::RegisterComponent<SignedUpEnabler>("SignedUpEnabler");
    engine::RegisterComponent<ZarvoAuthModalsController>("ZarvoAuthModalsController");
    engine::RegisterComponent<SignupWallController>("SignupWallController");
    // A separate component from the wall, which it reaches through its controller setting.
    engine::RegisterComponent<SignupWallSlidesSwipe>("SignupWallSlidesSwipe");
    engine::RegisterComponent<ProfilePictureImageSetter>("ProfilePictureImageSetter");
    engine::RegisterComponent<AvatarSkinManager>("AvatarSkinManager");
    engine::RegisterComponent<CopyAddressToClipboard>("CopyAddressToClipboard");
    engine::RegisterComponent<CheckInternetButton>("CheckInternetButton");
    engine::RegisterComponent<WalletTransportListener>("WalletTransportListener");
}

} // namespace bw
