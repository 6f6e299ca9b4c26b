#pragma once

#include "platform/engine/storage/key_value_store.hpp"

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The process-wide local store: "prefs.sqlite3" in the data folder (DataDirs), in memory without one,
// unless another store was set.
class PlayerPrefs {
public:
    static KeyValueStore& Store();
    // Uses `store` (owned by the caller) from now on; nullptr goes back to the default store.
    static void SetStore(KeyValueStore* store);

    // The writes of `writes` kept all together or not at all (KeyValueStore::Transaction).
    static void Transaction(const std::function<void()>& writes) { Store().Transaction(writes); }
    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
    static int GetInt(std::string_view key, int defaultValue = 0) {
        return Store().GetInt(key, defaultValue);
    }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
        return Store().GetFloat(key, defaultValue);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = "") {
        return Store().GetString(key, defaultValue);
    }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }

private:
    static inline KeyValueStore* s_override = nullptr;
};

} // namespace engine
