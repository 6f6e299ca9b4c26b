#include "flow/shared_sos.hpp"

// Only the account service's event is used here, an inline static of its header: no link to that layer.
#include "sdk/account/zarvo_user.hpp"

namespace bw {

void SharedSOs::OnAwake() {
    ZarvoUser::OnUserUpdated.Add(ActionOf<const User*>::Bind<&SharedSOs::OnUserUpdated>(this));
}

void SharedSOs::OnDestroy() {
    ZarvoUser::OnUserUpdated.Remove(ActionOf<const User*>::Bind<&SharedSOs::OnUserUpdated>(this));
    SingletonComponent::OnDestroy();
}

void SharedSOs::OnUserUpdated(const User* user) {
    if (IntVar* gems = hardCurrency.get()) {
        gems->SetValue(user != nullptr ? user->Gems : 0);
    }
    if (IntVar* zips = softCurrency.get()) {
        zips->SetValue(user != nullptr ? user->Zips : 0);
    }
}

} // namespace bw
