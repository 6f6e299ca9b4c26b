#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/math/math.hpp"
#include "platform/engine/ui/image.hpp"
#include "platform/engine/ui/text.hpp"
#include "sdk/model/competition_records.hpp"
#include "sdk/model/enums.hpp"

#include <mutex>
#include <string_view>

namespace bw {

// The common part of a ranking row or podium panel: a level's name, picture, score and the prize its rank
// earns, in the player's colour or the rarity's. A level's kind (tournament or brawl) is its Type.
class RankDisplayBase : public engine::Component {
public:
    // Text size of the currency icon in prize texts.
    static constexpr int CURRENCY_SPRITE_SIZE = 26;
    static constexpr std::string_view UNKNOWN_NAME = "Unknown";
    // Shown for a rank or prize there is none of.
    static constexpr std::string_view DASH = "-";

    engine::Ref<engine::Text> usernameText;
    engine::Ref<engine::Text> prizeText;
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::Image> profilePicture;
    engine::SpritePtr defaultCommonAvatar;
    engine::SpritePtr defaultLimitedAvatar;
    engine::SpritePtr defaultEpicAvatar;
    engine::Color colorPlayer = engine::Color::white();
    engine::Color colorOtherCommon = engine::Color::white();
    engine::Color colorOtherLimited = engine::Color::white();
    engine::Color colorOtherEpic = engine::Color::white();

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("usernameText", &RankDisplayBase::usernameText),
                             engine::Setting("prizeText", &RankDisplayBase::prizeText),
                             engine::Setting("scoreText", &RankDisplayBase::scoreText),
                             engine::Setting("profilePicture", &RankDisplayBase::profilePicture),
                             engine::Setting("defaultCommonAvatar", &RankDisplayBase::defaultCommonAvatar),
                             engine::Setting("defaultLimitedAvatar", &RankDisplayBase::defaultLimitedAvatar),
                             engine::Setting("defaultEpicAvatar", &RankDisplayBase::defaultEpicAvatar),
                             engine::Setting("colorPlayer", &RankDisplayBase::colorPlayer),
                             engine::Setting("colorOtherCommon", &RankDisplayBase::colorOtherCommon),
                             engine::Setting("colorOtherLimited", &RankDisplayBase::colorOtherLimited),
                             engine::Setting("colorOtherEpic", &RankDisplayBase::colorOtherEpic));

    virtual void SetColor(Rarity rarity) = 0;
    virtual void UpdateScoreText(int score) = 0;

    // Fills the display with `level` (none: the placeholder "Unknown" with score 0); `rank` is zero-based.
    void SetData(Rarity rarity, const LevelBase* level, int rank, bool isPlayer);
    // A brawl seat nobody has taken yet.
    void SetDefaultBrawlData(Rarity rarity);
    void SetDefaultPP(Rarity rarity);
    const engine::Color& GetOtherColor(Rarity rarity) const;
    void OnRarityChanged(Rarity rarity) { SetColor(rarity); }

    bool IsPlayer() const;
    void SetIsPlayer(bool isPlayer);

protected:
    // The colour of this display: the player's, or the rarity's for other players.
    const engine::Color& ChosenColor(Rarity rarity) const {
        return IsPlayer() ? colorPlayer : GetOtherColor(rarity);
    }
    static void SetText(const engine::Ref<engine::Text>& label, std::string_view text);

private:
    void SetPrize(const LevelBase& level, int rank);
    void LoadPicture(Rarity rarity, std::string_view url);

    // Shared by every rank display.
    static inline std::mutex Lock;
    bool _isPlayer = false;
};

} // namespace bw
