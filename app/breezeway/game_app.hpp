#pragma once

#include "platform/headless/test_world.hpp"
#include "sdk/model/enums.hpp"

#include <cstdint>
#include <filesystem>

namespace bw {

// The game in one process: a world with every type registered, the random source seeded and the game
// scene loaded, stepped frame by frame on the fixed step of the headless clock.
class GameApp {
public:
    static constexpr const char* GAME_SCENE = "scenes/game.json";

    GameApp(std::uint32_t seed, std::filesystem::path assetFolder);
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // The start-up, in order: types, the game scene, then the launch haptics (before the scene's first
    // frame applies the player's setting). False (after the problems were logged) when the scene is refused.
    bool Start();
    // A signed-out player's World Cup, which the backend has no level for: the practice run of the
    // competition tab, played on this device alone. False when the competition tab would not open.
    static bool OpenOfflineWorldCup();
    // The way the player chooses a mode on the home state: the right arrow until the mode shows (the arrows
    // never select Practice), or for Practice the guarded change, which signs a signed-in player out.
    static void ChooseMode(Rarity mode);

    engine::TestWorld& world() { return _world; }
    engine::HeadlessInput& input() { return _world.input(); }

private:
    static void RegisterTypes();
    bool LoadGameScene();

    engine::TestWorld _world;
    std::filesystem::path _assetFolder;
};

} // namespace bw
