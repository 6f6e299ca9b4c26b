/*
 * Subscribes the virtual level handlers while the component is enabled, so a subclass that
 * overrides OnEnable or OnDisable must call these too.
 */
#include "flow/zarvo_gameplay.hpp"

#include "flow/zarvo_game_manager.hpp"

namespace bw {

void ZarvoGameplay::OnEnable() {
    ZarvoGameManager::OnLevelStart.Add(Action::Bind<&ZarvoGameplay::OnStartLevel>(this));
    ZarvoGameManager::OnLevelEnd.Add(Action::Bind<&ZarvoGameplay::OnEndLevel>(this));
    ZarvoGameManager::OnReturnToHome.Add(Action::Bind<&ZarvoGameplay::OnReturnToHome>(this));
}

void ZarvoGameplay::OnDisable() {
    // Removal finds a handler by equality, so each binding must match the one added in OnEnable.
    ZarvoGameManager::OnLevelStart.Remove(Action::Bind<&ZarvoGameplay::OnStartLevel>(this));
    ZarvoGameManager::OnLevelEnd.Remove(Action::Bind<&ZarvoGameplay::OnEndLevel>(this));
    ZarvoGameManager::OnReturnToHome.Remove(Action::Bind<&ZarvoGameplay::OnReturnToHome>(this));
}

} // namespace bw
