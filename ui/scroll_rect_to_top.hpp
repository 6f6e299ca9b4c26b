#pragma once

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/ui/scroll_rect.hpp"
#include "sdk/competition/zarvo_rarity.hpp"

namespace bw {

// Brings its scroll view back to the top on its first frame, when enabled and when the rarity mode
// changes; it can also lock the scrolling in one mode.
class ScrollRectToTop : public engine::Component {
public:
    bool onStart = true;
    bool onEnable = false;
    bool onRarityChange = false;
    bool blockScrollingOnRarity = false;
    Rarity blockedRarity = Rarity::Practice;

    static constexpr auto Settings = engine::MakeSettings(
        engine::Setting("onStart", &ScrollRectToTop::onStart),
        engine::Setting("onEnable", &ScrollRectToTop::onEnable),
        engine::Setting("onRarityChange", &ScrollRectToTop::onRarityChange),
        engine::Setting("blockScrollingOnRarity", &ScrollRectToTop::blockScrollingOnRarity),
        engine::Setting("blockedRarity", &ScrollRectToTop::blockedRarity));

    void SetToTop();
    void AnimToTop(float duration);
    void OnRarity(Rarity rarity);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::ScrollRect* ScrollView();

    engine::ScrollRect* _scrollRect = nullptr;
};

} // namespace bw
