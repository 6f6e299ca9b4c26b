/*
 * Chooses the store behind PlayerPrefs: the override if one is set, else a lazily made default.
 */
#include "platform/engine/storage/player_prefs.hpp"

#include "platform/engine/storage/data_dirs.hpp"

namespace engine {
namespace {

KeyValueStore DefaultStore() {
    if (std::optional<std::filesystem::path> folder = DataDirs::DataFolder()) {
        return KeyValueStore(*folder / "prefs.sqlite3");
    }
    return KeyValueStore();
}

} // namespace

KeyValueStore& PlayerPrefs::Store() {
    if (s_override != nullptr) {
        return *s_override;
    }
    // Built on the first call without an override, so an override set earlier keeps the default
    // file unopened.
    static KeyValueStore s_default = DefaultStore();
    return s_default;
}

void PlayerPrefs::SetStore(KeyValueStore* store) {
    s_override = store;
}

} // namespace engine
