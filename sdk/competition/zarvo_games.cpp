#include "sdk/competition/zarvo_games.hpp"

#include "flow/game_state.hpp"
#include "platform/engine/base/log.hpp"
#include "platform/engine/tween/tween_shortcuts.hpp"

#include <string_view>

namespace bw {

namespace {
std::string_view LevelTypeName(LevelType levelType) {
    for (const auto& member : EnumInfo<LevelType>::MEMBERS) {
        if (member.value == levelType) {
            return member.name;
        }
    }
    return "Unknown";
}
} // namespace

void ZarvoGames::StartOfflineLevel(LevelType levelType) {
    s_currentLevelType = levelType;
    HandleStartLevelResponse(std::nullopt);
}

void ZarvoGames::HandleStartLevelResponse(std::optional<std::string> levelId) {
    s_currentLevelId = std::move(levelId);
    ZarvoGames& instance = Instance();
    engine::Log::Message(std::string(LevelTypeName(s_currentLevelType)) + " level created", &instance);
    engine::DOVirtual::DelayedCall(PREGAME_DELAY_SEC, [] {
        GameState::SetState(GameState::Pregame());
    }).SetLink(instance);
}

} // namespace bw
