/*
 * Holds the process-wide mode and keeps it in step with the player's session. A logout event leads
 * to SetPractice and a sign-in event to SetCommonIfPractice; both go through SetRarity, which
 * drops repeats, and end in SetCurrent. The handlers are tied to the singleton's life, while the
 * mode itself is static and outlasts it.
 */
#include "sdk/competition/zarvo_rarity.hpp"

#include "platform/engine/base/log.hpp"
#include "sdk/account/zarvo_auth.hpp"
#include "sdk/account/zarvo_user.hpp"
#include "sdk/api/api_context.hpp"

#include <string>

namespace bw {

void ZarvoRarity::SetCurrent(Rarity rarity) {
    // Stored before the event is raised, so a handler that reads Current() already sees the new
    // mode.
    s_current = rarity;
    OnRarityChanged.Raise(rarity);
}

void ZarvoRarity::SetRarity(Rarity rarity) {
    engine::Log::Message("Setting Rarity to " + std::string(MemberName(rarity)) + ", previous was " +
                         std::string(MemberName(s_current)));
    if (rarity == s_current) {
        return;
    }
    if (rarity == Rarity::Practice && ZarvoAuth::IsLogged()) {
        ZarvoUser::Logout();
    }
    SetCurrent(rarity);
}

void ZarvoRarity::SetPractice() {
    SetRarity(Rarity::Practice);
}

void ZarvoRarity::SetCommonIfPractice() {
    if (s_current == Rarity::Practice) {
        SetRarity(Rarity::Common);
    }
}

void ZarvoRarity::OnAwake() {
    ZarvoUser::OnLoggedOut.Add(Action::Function(&ZarvoRarity::SetPractice, "SetPractice"));
    ZarvoAuth::OnSignedIn.Add(Action::Function(&ZarvoRarity::SetCommonIfPractice, "SetCommonIfPractice"));
    // The context gets the getter itself rather than today's value, so later mode changes reach it
    // without another assignment.
    ApiContext::Current().currentRarity = &ZarvoRarity::Current;
    _subscribed = true;
}

// The static events outlive the singleton; a later instance subscribes again.
void ZarvoRarity::OnDestroy() {
    SingletonComponent::OnDestroy();
    if (!_subscribed) {
        return;
    }
    _subscribed = false;
    ZarvoUser::OnLoggedOut.Remove(Action::Function(&ZarvoRarity::SetPractice, "SetPractice"));
    ZarvoAuth::OnSignedIn.Remove(Action::Function(&ZarvoRarity::SetCommonIfPractice, "SetCommonIfPractice"));
}

} // namespace bw
