/*
 * Shows the prize pool of the current rarity and redraws it whenever the rarity changes. Enabling
 * subscribes to the rarity event and then draws once by hand, so the text is right without waiting
 * for a change; disabling takes the same binding off again. Each draw uses either the summed
 * rewards of the loaded game or the built-in figure.
 */
#include "ui/competition/world_cup_reward_text.hpp"

#include "platform/engine/base/log.hpp"
#include "sdk/competition/zarvo_games.hpp"
#include "sdk/competition/zarvo_rarity.hpp"

#include <charconv>
#include <cmath>
#include <string>

namespace bw {

namespace {

// The game's rewards of `rarity` added up; an amount that is not a number counts nothing. Fractions add
// up and the total drops its own.
long long PoolOf(const std::pmr::vector<TournamentReward>& rewards, Rarity rarity,
                 const engine::Object* context) {
    double total = 0.0;
    for (const TournamentReward& reward : rewards) {
        if (reward.Rarity != rarity) {
            continue;
        }
        const std::string_view amount = reward.Amount.value_or("");
        double value = 0.0;
        // The whole text has to be a finite number: "12.5" counts, while "12 gems", "inf" and an
        // empty or absent amount are logged and skipped.
        const auto [end, error] = std::from_chars(amount.data(), amount.data() + amount.size(), value);
        if (error != std::errc{} || end != amount.data() + amount.size() || !std::isfinite(value)) {
            engine::Log::Warning("Reward amount \"" + std::string(amount) + "\" is not a number", context);
            continue;
        }
        total += value;
    }
    // Rounding once at the end matters: 10.6 and 0.6 give 11, not 10.
    return static_cast<long long>(std::floor(total));
}

} // namespace

void WorldCupRewardText::Awake() {
    _text = GetComponent<engine::Text>();
}

void WorldCupRewardText::OnEnable() {
    ZarvoRarity::OnRarityChanged.Add(ActionOf<Rarity>::Bind<&WorldCupRewardText::OnRarityChanged>(this));
    OnRarityChanged(ZarvoRarity::Current());
}

void WorldCupRewardText::OnDisable() {
    ZarvoRarity::OnRarityChanged.Remove(ActionOf<Rarity>::Bind<&WorldCupRewardText::OnRarityChanged>(this));
}

void WorldCupRewardText::OnRarityChanged(Rarity rarity) {
    // Rarity value 1 reads the first figure, 386; value 0 gives -1, so the text stays as it was,
    // even when a game is loaded.
    const int index = static_cast<int>(rarity) - 1;
    if (index < 0 || index >= static_cast<int>(Rewards.size())) {
        engine::Log::Warning("No reward for rarity " + std::string(MemberName(rarity)) + ", index " +
                                 std::to_string(index) + " is invalid",
                             this);
        return;
    }
    const auto& game = ZarvoGames::game;
    // A loaded game whose list has no reward for this rarity shows 0, not the built-in figure.
    const long long amount = game && game->Rewards ? PoolOf(*game->Rewards, rarity, this)
                                                   : Rewards[static_cast<std::size_t>(index)];
    if (_text != nullptr) {
        _text->text = "REWARDS\n<sprite=1> " + std::to_string(amount);
    }
}

} // namespace bw
