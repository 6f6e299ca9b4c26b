// placeholder until the account services land
#pragma once

#include "flow/game_state.hpp"
#include "flow/static_event.hpp"
#include "platform/engine/storage/player_prefs.hpp"
#include "sdk/account/zarvo_auth.hpp"
#include "sdk/model/json.hpp"
#include "sdk/model/records.hpp"
#include "toolbox/encrypted_prefs.hpp"
#include "toolbox/singleton_component.hpp"

#include <optional>

namespace bw {

class ZarvoUser : public SingletonComponent<ZarvoUser> {
public:
    static inline StaticEvent<> OnLoggedOut;
    static inline StaticEvent<const User*> OnUserUpdated;

    static void Logout() {
        if (!ZarvoAuth::IsLogged()) {
            return;
        }
        engine::PlayerPrefs::DeleteAll();
        GameState::SetState(GameState::ZarvoPlay());
        s_user.reset();
        OnLoggedOut.Raise();
    }

    static const User* GetUser() {
        if (!ZarvoAuth::IsLogged()) {
            s_user.reset();
            return nullptr;
        }
        if (!s_user) {
            User stored;
            if (FromJson(EncryptedPrefs::GetString("User"), stored)) {
                s_user = std::move(stored);
            }
        }
        return s_user ? &*s_user : nullptr;
    }

private:
    static inline std::optional<User> s_user;
};

} // namespace bw
