#pragma once

#include "flow/game_state.hpp"
#include "platform/engine/core/scene.hpp"
#include "platform/headless/test_world.hpp"
#include "toolbox/game_state_so.hpp"
#include "toolbox/game_state_var.hpp"

#include <memory>
#include <string>
#include <vector>

namespace bw {

// A headless world holding the application's states, its state variable (starting in Initial) and the
// GameState singleton. The states allow the home -> level -> end screen -> home loop and the shop tab.
class FlowWorld {
public:
    explicit FlowWorld(GameStateSO* FlowWorld::*entry = &FlowWorld::zarvoPlay, bool forceState = false)
        : initial(AddState("Initial")), zarvoPlay(AddState("ZarvoPlay")), zarvoShop(AddState("ZarvoShop")),
          pregame(AddState("Pregame")), gameplay(AddState("Gameplay")),
          zarvoEndGame(AddState("ZarvoEndGame")), var(AddVar()), gameState(test.Add<GameState>("GameState")) {
        initial->validNextStates = {zarvoPlay};
        zarvoPlay->validNextStates = {zarvoShop, pregame};
        zarvoShop->validNextStates = {zarvoPlay};
        pregame->validNextStates = {gameplay};
        gameplay->validNextStates = {zarvoEndGame};
        zarvoEndGame->validNextStates = {zarvoPlay};
        gameState.var = var;
        gameState.forceState = forceState;
        gameState.entryState = this->*entry;
        gameState.initial = initial;
        gameState.zarvoPlay = zarvoPlay;
        gameState.zarvoShop = zarvoShop;
        gameState.pregame = pregame;
        gameState.gameplay = gameplay;
        gameState.zarvoEndGame = zarvoEndGame;
    }

    // Runs past the delayed entry into the entry state.
    void EnterEntryState() { test.StepRealSeconds(GameState::ENTRY_DELAY_SEC + 0.05); }

    // Every enter and exit of the states, as "enter Name" / "exit Name".
    void RecordTransitions() {
        for (GameStateSO* state : {initial, zarvoPlay, zarvoShop, pregame, gameplay, zarvoEndGame}) {
            const std::string name = state->name;
            state->AddOnEnter(Action([this, name] { transitions.push_back("enter " + name); }, &gameState));
            state->AddOnExit(Action([this, name] { transitions.push_back("exit " + name); }, &gameState));
        }
    }

    engine::TestWorld test;
    GameStateSO* initial;
    GameStateSO* zarvoPlay;
    GameStateSO* zarvoShop;
    GameStateSO* pregame;
    GameStateSO* gameplay;
    GameStateSO* zarvoEndGame;
    GameStateVar* var;
    GameState& gameState;
    std::vector<std::string> transitions;

private:
    GameStateSO* AddState(std::string name) {
        return &test.world().activeScene().AddAsset<GameStateSO>(std::move(name));
    }
    GameStateVar* AddVar() {
        auto made = std::make_unique<GameStateVar>();
        made->name = "CurrentGameState";
        made->initialValue = initial;
        GameStateVar* stateVar = made.get();
        test.world().activeScene().AdoptAsset(std::move(made));
        return stateVar;
    }
};

} // namespace bw
