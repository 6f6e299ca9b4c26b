/*
 * Switches parts of the interface on and off with the login. The base guard turns three events
 * into one virtual call, OnAuthChanged, which each derived guard answers with its own objects and
 * buttons; a user update with a null user counts as signed out. Start applies the current login at
 * once, then subscribes and calls OnStart last. SignedUpEnabler stands apart from the base and
 * subscribes between enabling and disabling instead.
 */
#include "ui/account/zarvo_auth_guard.hpp"

#include "flow/game_state.hpp"
#include "platform/engine/core/game_object.hpp"
#include "sdk/account/zarvo_auth.hpp"
#include "sdk/account/zarvo_user.hpp"

#include <initializer_list>

namespace bw {

namespace {

// Takes pointers so that the list holds no copies of the refs; unset buttons are skipped.
void SetInteractable(std::initializer_list<const engine::Ref<engine::Button>*> buttons, bool interactable) {
    for (const engine::Ref<engine::Button>* button : buttons) {
        if (*button) {
            (*button)->interactable = interactable;
        }
    }
}

} // namespace

void ZarvoAuthGuard::Start() {
    OnAuthChanged(ZarvoAuth::IsLogged());
    ZarvoAuth::OnSignedIn.Add(Action::Bind<&ZarvoAuthGuard::OnSignedIn>(this));
    ZarvoUser::OnLoggedOut.Add(Action::Bind<&ZarvoAuthGuard::OnLoggedOut>(this));
    ZarvoUser::OnUserUpdated.Add(ActionOf<const User*>::Bind<&ZarvoAuthGuard::OnUserUpdated>(this));
    _subscribed = true;
    OnStart();
}

void ZarvoAuthGuard::OnDestroy() {
    // Without Start nothing was added, so there is nothing to remove.
    if (!_subscribed) {
        return;
    }
    ZarvoAuth::OnSignedIn.Remove(Action::Bind<&ZarvoAuthGuard::OnSignedIn>(this));
    ZarvoUser::OnLoggedOut.Remove(Action::Bind<&ZarvoAuthGuard::OnLoggedOut>(this));
    ZarvoUser::OnUserUpdated.Remove(ActionOf<const User*>::Bind<&ZarvoAuthGuard::OnUserUpdated>(this));
}

void HudZarvoAuthGuard::OnAuthChanged(bool isLoggedIn) {
    if (elementsHolder) {
        elementsHolder->SetActive(isLoggedIn);
    }
    SetInteractable({&notifButton, &zipsButton, &gemsButton}, isLoggedIn);
}

void TabBarZarvoAuthGuard::SetTutoLockedButtons(bool isLoggedIn) {
    SetInteractable({&playButton, &shopButton, &prizesButton, &competeButton}, isLoggedIn);
}

void TabBarZarvoAuthGuard::OnStart() {
    SetTutoLockedButtons(ZarvoAuth::IsLogged());
}

void RarityArrowsAuthGuard::SetArrows(bool isLoggedIn) {
    if (arrowsHolder) {
        const GameStateSO* current = GameState::CurrentState();
        // The null test keeps two null states from comparing equal and showing the arrows.
        arrowsHolder->SetActive(isLoggedIn && current != nullptr && current == GameState::ZarvoCompete());
    }
}

void RarityArrowsAuthGuard::OnEnable() {
    // Game state changes aren't heard here, so enabling reads the state again.
    SetArrows(ZarvoAuth::IsLogged());
}

void SignedUpEnabler::OnEnable() {
    ZarvoAuth::OnSignedIn.Add(Action::Bind<&SignedUpEnabler::Apply>(this));
    Apply();
}

void SignedUpEnabler::OnDisable() {
    ZarvoAuth::OnSignedIn.Remove(Action::Bind<&SignedUpEnabler::Apply>(this));
}

void SignedUpEnabler::Apply() {
    if (objectToEnable) {
        objectToEnable->SetActive(ZarvoAuth::IsLogged());
    }
}

} // namespace bw
