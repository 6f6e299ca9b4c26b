#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "toolbox/typed_vars.hpp"

namespace bw {

// Joins the state machine to the level moments: entering Gameplay starts the level, a level's end with a
// score opens the end screen, leaving the end screen returns home. While enabled it also hands every
// rarity change to the gameplay.
class LiteTemplateWrapper : public engine::Component {
public:
    engine::Ref<IntVar> scoreVar;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("scoreVar", &LiteTemplateWrapper::scoreVar));

    void ShowEndScreen(int score);
    void ReturnToHome();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetScore(int score);

    // The wiring outlives disabling; it is made once so that enabling again does not double it.
    bool _wired = false;
};

} // namespace bw
