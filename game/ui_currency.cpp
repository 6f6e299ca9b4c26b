/*
 * Raises a timed series of one-unit currency events at scattered screen positions, then forces a
 * layout redraw.
 */
#include "game/ui_currency.hpp"

#include "platform/engine/math/random.hpp"
#include "platform/engine/time/waits.hpp"

namespace bw {

void UICurrency::Spawn() {
    // Without this, a second call would leave two showers raising events side by side.
    StopCoroutine(_shower);
    _shower = StartCoroutine(Shower());
}

engine::Routine UICurrency::Shower() {
    co_await engine::WaitForSecondsRealtime{START_DELAY_SEC};
    // The count is a float, so 2.5 gives three events (i = 0, 1, 2); zero or less gives none, and
    // the redraw still follows.
    for (int i = 0; static_cast<float>(i) < currencyToSpawn; ++i) {
        const engine::Vector3 center = spawnPoint ? spawnPoint->position() : transform().position();
        const engine::Vector3 scatter{
            static_cast<float>(engine::Random::Range(-SPREAD_PIXELS, SPREAD_PIXELS)),
            static_cast<float>(engine::Random::Range(-SPREAD_PIXELS, SPREAD_PIXELS)), 0.0f};
        if (currencyEvent) {
            currencyEvent->Raise(CoinEventData{}
                                     .WithAmount(1)
                                     .WithScreenPosition(center + scatter)
                                     .WithRandomSpawnOffset({0.0f, PATH_OFFSET_MAX}));
        }
        co_await engine::WaitForSeconds{delayBetweenSpawns};
    }
    if (layoutGroupsRedrawOnVarsChange) {
        layoutGroupsRedrawOnVarsChange->ForceRedraw();
    }
}

} // namespace bw
