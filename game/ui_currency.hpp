#pragma once

#include "flow/currency_event.hpp"
#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/core/transform.hpp"
#include "platform/engine/time/routine.hpp"
#include "toolbox/layout_groups_redraw_on_vars_change.hpp"

namespace bw {

// Showers currency icons around a point of a screen that awards currency, one event per icon, then has
// the screen's layout groups redrawn.
class UICurrency : public engine::Component {
public:
    static constexpr float START_DELAY_SEC = 0.2f;
    static constexpr int SPREAD_PIXELS = 100;
    static constexpr float PATH_OFFSET_MAX = 50.0f;

    engine::Ref<engine::Transform> spawnPoint;
    engine::Ref<CurrencyEvent> currencyEvent;
    float currencyToSpawn = 0.0f;
    float delayBetweenSpawns = 0.0f;
    engine::Ref<LayoutGroupsRedrawOnVarsChange> layoutGroupsRedrawOnVarsChange;

    static constexpr auto Settings = engine::MakeSettings(
        engine::Setting("spawnPoint", &UICurrency::spawnPoint),
        engine::Setting("currencyEvent", &UICurrency::currencyEvent),
        engine::Setting("currencyToSpawn", &UICurrency::currencyToSpawn),
        engine::Setting("delayBetweenSpawns", &UICurrency::delayBetweenSpawns),
        engine::Setting("layoutGroupsRedrawOnVarsChange", &UICurrency::layoutGroupsRedrawOnVarsChange));

    // Starts a new shower 0.2 s of real time from now, stopping the one still running.
    void Spawn();

private:
    engine::Routine Shower();

    engine::RoutineHandle _shower;
};

} // namespace bw
