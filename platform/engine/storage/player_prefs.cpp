#include "platform/engine/storage/player_prefs.hpp"

namespace engine {

KeyValueStore& PlayerPrefs::Store() {
    if (s_override != nullptr) {
        return *s_override;
    }
    static KeyValueStore s_default(KeyValueStore::DefaultPath());
    return s_default;
}

void PlayerPrefs::SetStore(KeyValueStore* store) {
    s_override = store;
}

} // namespace engine
