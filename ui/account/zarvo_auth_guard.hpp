#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/ui/button.hpp"
#include "sdk/model/account_records.hpp"

namespace bw {

// A part of the interface that follows whether a player is signed in: from its first frame to its end it
// hears the sign-in, the log-out and every user update.
class ZarvoAuthGuard : public engine::Component {
protected:
    virtual void OnAuthChanged(bool isLoggedIn) = 0;
    virtual void OnStart() {}

    void Start() override;
    void OnDestroy() override;

private:
    void OnSignedIn() { OnAuthChanged(true); }
    void OnLoggedOut() { OnAuthChanged(false); }
    void OnUserUpdated(const User* user) { OnAuthChanged(user != nullptr); }

    bool _subscribed = false;
};

// The HUD: its elements shown, and its notification, zips and gems buttons usable, only when signed in.
class HudZarvoAuthGuard : public ZarvoAuthGuard {
public:
    engine::Ref<engine::GameObject> elementsHolder;
    engine::Ref<engine::Button> notifButton;
    engine::Ref<engine::Button> zipsButton;
    engine::Ref<engine::Button> gemsButton;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("elementsHolder", &HudZarvoAuthGuard::elementsHolder),
                             engine::Setting("notifButton", &HudZarvoAuthGuard::notifButton),
                             engine::Setting("zipsButton", &HudZarvoAuthGuard::zipsButton),
                             engine::Setting("gemsButton", &HudZarvoAuthGuard::gemsButton));

protected:
    void OnAuthChanged(bool isLoggedIn) override;
};

// The tab bar is locked until a player signs in.
class TabBarZarvoAuthGuard : public ZarvoAuthGuard {
public:
    engine::Ref<engine::Button> shopButton;
    engine::Ref<engine::Button> prizesButton;
    engine::Ref<engine::Button> playButton;
    engine::Ref<engine::Button> competeButton;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("shopButton", &TabBarZarvoAuthGuard::shopButton),
                             engine::Setting("prizesButton", &TabBarZarvoAuthGuard::prizesButton),
                             engine::Setting("playButton", &TabBarZarvoAuthGuard::playButton),
                             engine::Setting("competeButton", &TabBarZarvoAuthGuard::competeButton));

    void SetTutoLockedButtons(bool isLoggedIn);

protected:
    void OnAuthChanged(bool isLoggedIn) override { SetTutoLockedButtons(isLoggedIn); }
    void OnStart() override;
};

// The rarity arrows show only to a signed-in player on the competition tab.
class RarityArrowsAuthGuard : public ZarvoAuthGuard {
public:
    engine::Ref<engine::GameObject> arrowsHolder;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("arrowsHolder", &RarityArrowsAuthGuard::arrowsHolder));

    void SetArrows(bool isLoggedIn);

protected:
    void OnAuthChanged(bool isLoggedIn) override { SetArrows(isLoggedIn); }
    void OnEnable() override;
};

// Shows its object only while a player is signed in, checked when enabled and at each sign-in.
class SignedUpEnabler : public engine::Component {
public:
    engine::Ref<engine::GameObject> objectToEnable;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("objectToEnable", &SignedUpEnabler::objectToEnable));

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();
};

} // namespace bw
