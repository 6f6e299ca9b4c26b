/*
 * Gives each popup a fixed number and pairs it with its text name. The unnamed parameter only
 * picks this overload by type. A new popup needs an enumerator, an entry here and a larger array
 * size.
 */
#pragma once

#include "platform/engine/core/enum_entry.hpp"

#include <array>

namespace bw {

// The modal popups, opened and closed by name through PopupSingleton.
enum class Popup {
    SignIn = 0,
    Profile = 1,
    Setting = 2,
    Register = 3,
    DeleteAccount = 4,
    Notifications = 5,
    LostConnection = 6
};

constexpr std::array<engine::EnumEntry<Popup>, 7> EnumEntries(Popup) {
    return {{{Popup::SignIn, "SignIn"},
             {Popup::Profile, "Profile"},
             {Popup::Setting, "Setting"},
             {Popup::Register, "Register"},
             {Popup::DeleteAccount, "DeleteAccount"},
             {Popup::Notifications, "Notifications"},
             {Popup::LostConnection, "LostConnection"}}};
}

} // namespace bw
