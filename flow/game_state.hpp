#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "toolbox/game_state_so.hpp"
#include "toolbox/game_state_var.hpp"
#include "toolbox/singleton_component.hpp"

namespace bw {

// The scene's single owner of the current-state variable and of the named states; every state change of
// the application goes through SetState. The entry state is entered 0.1 s of real time after start-up.
class GameState : public SingletonComponent<GameState> {
public:
    static constexpr float ENTRY_DELAY_SEC = 0.1f;

    engine::Ref<GameStateVar> var;
    engine::Ref<GameStateSO> entryState;
    bool forceState = false;
    engine::Ref<GameStateSO> initial;
    engine::Ref<GameStateSO> zarvoPlay;
    engine::Ref<GameStateSO> zarvoShop;
    engine::Ref<GameStateSO> zarvoPrizes;
    engine::Ref<GameStateSO> zarvoCompete;
    engine::Ref<GameStateSO> zarvoRank;
    engine::Ref<GameStateSO> zarvoBrawlResults;
    engine::Ref<GameStateSO> pregame;
    engine::Ref<GameStateSO> gameplay;
    engine::Ref<GameStateSO> zarvoEndGame;

    static constexpr auto Settings = engine::MakeSettings(
        engine::Setting("var", &GameState::var), engine::Setting("entryState", &GameState::entryState),
        engine::Setting("forceState", &GameState::forceState),
        engine::Setting("initial", &GameState::initial), engine::Setting("zarvoPlay", &GameState::zarvoPlay),
        engine::Setting("zarvoShop", &GameState::zarvoShop),
        engine::Setting("zarvoPrizes", &GameState::zarvoPrizes),
        engine::Setting("zarvoCompete", &GameState::zarvoCompete),
        engine::Setting("zarvoRank", &GameState::zarvoRank),
        engine::Setting("zarvoBrawlResults", &GameState::zarvoBrawlResults),
        engine::Setting("pregame", &GameState::pregame), engine::Setting("gameplay", &GameState::gameplay),
        engine::Setting("zarvoEndGame", &GameState::zarvoEndGame));

    // The transition under the states' rule: refused with a warning when the current state does not list it.
    static void SetState(GameStateSO* newState);
    // 0.1 s of real time later, forces the transition unless `state` is current by then.
    static void GotoStateIfNotAlready(GameStateSO* state);

    static GameStateVar* Var() { return Instance().var.get(); }
    // The current state, or nullptr before the first one.
    static GameStateSO* CurrentState();

    static GameStateSO* Initial() { return Instance().initial.get(); }
    static GameStateSO* ZarvoPlay() { return Instance().zarvoPlay.get(); }
    static GameStateSO* ZarvoShop() { return Instance().zarvoShop.get(); }
    static GameStateSO* ZarvoPrizes() { return Instance().zarvoPrizes.get(); }
    static GameStateSO* ZarvoCompete() { return Instance().zarvoCompete.get(); }
    static GameStateSO* ZarvoRank() { return Instance().zarvoRank.get(); }
    static GameStateSO* ZarvoBrawlResults() { return Instance().zarvoBrawlResults.get(); }
    static GameStateSO* Pregame() { return Instance().pregame.get(); }
    static GameStateSO* Gameplay() { return Instance().gameplay.get(); }
    static GameStateSO* ZarvoEndGame() { return Instance().zarvoEndGame.get(); }

protected:
    void OnAwake() override;

private:
    void EnterEntryState();
    // The variable, or nullptr after an error line naming what was asked.
    GameStateVar* RequireVar(const char* request);
};

} // namespace bw
