#pragma once

#include "flow/static_event.hpp"
#include "platform/engine/core/enum_entry.hpp"
#include "sdk/model/enums.hpp"
#include "toolbox/singleton_component.hpp"

#include <array>

namespace bw {

// Scene settings name the modes by their member names.
constexpr std::array<engine::EnumEntry<Rarity>, 4> EnumEntries(Rarity) {
    return {{{Rarity::Practice, "Practice"},
             {Rarity::Common, "Common"},
             {Rarity::Limited, "Limited"},
             {Rarity::Epic, "Epic"}}};
}

// The rarity mode the player plays in, one per process. It starts in Practice and is never stored: a
// sign-in lifts Practice to Common and a sign-out drops any mode to Practice.
class ZarvoRarity : public SingletonComponent<ZarvoRarity> {
public:
    static inline StaticEvent<Rarity> OnRarityChanged;

    static Rarity Current() { return s_current; }
    // Stores the mode and announces it, even when it is the mode already current.
    static void SetCurrent(Rarity rarity);

    // Announces only a real change. Choosing Practice while signed in signs the player out first, so
    // listeners then see Practice twice: they treat a repeated mode as a refresh.
    static void SetRarity(Rarity rarity);
    static void SetPractice();
    static void SetCommonIfPractice();
    // Back to the mode of a fresh process, announced to nobody: for a game started again in the same process.
    static void Reset() { s_current = Rarity::Practice; }

protected:
    void OnAwake() override;
    void OnDestroy() override;

private:
    static inline Rarity s_current = Rarity::Practice;
    // A duplicate is destroyed before it subscribes and must not remove the subscriptions of the live one.
    bool _subscribed = false;
};

} // namespace bw
