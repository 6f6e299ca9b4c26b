#include "sdk/competition/zarvo_games.hpp"

#include "flow/game_state.hpp"
#include "platform/engine/base/log.hpp"
#include "platform/engine/tween/tween_shortcuts.hpp"
#include "sdk/account/zarvo_user.hpp"
#include "sdk/competition/zarvo_rarity.hpp"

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

bool ZarvoGames::CanPlayTournament() {
    const auto hasZips = [](int price) {
        const User* user = ZarvoUser::GetUser();
        return user != nullptr && user->Zips >= price;
    };
    switch (ZarvoRarity::Current()) {
    case Rarity::Common:
        return true;
    case Rarity::Limited:
        return hasZips(LIMITED_PRICE);
    case Rarity::Epic:
        return hasZips(EPIC_PRICE);
    case Rarity::Practice:
        break;
    }
    return false;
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
