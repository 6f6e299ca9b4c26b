#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/engine/ui/text.hpp"
#include "sdk/model/competition_records.hpp"

#include <optional>

namespace bw {

// One brawl type of the lobby list: its first prize, its bet and a play button that opens a brawl level
// when the cached user can pay the bet; the information button opens the type's details.
class BrawlEntry : public engine::Component {
public:
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Text> betText;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Button> infoButton;

    static constexpr auto Settings = engine::MakeSettings(
        engine::Setting("rewardText", &BrawlEntry::rewardText),
        engine::Setting("betText", &BrawlEntry::betText), engine::Setting("button", &BrawlEntry::button),
        engine::Setting("infoButton", &BrawlEntry::infoButton));

    // None is warned about and leaves the entry as it was.
    void SetBrawlType(const BrawlType* brawlType);
    void OnStartBrawl();
    void OnBrawlLevelStarted(const LevelBase* level);
    void OnInfoClick();

    const std::optional<BrawlType>& brawlType() const { return _brawlType; }

protected:
    void Awake() override;

private:
    static bool CanAfford(const BrawlType& brawlType);

    std::optional<BrawlType> _brawlType;
};

} // namespace bw
