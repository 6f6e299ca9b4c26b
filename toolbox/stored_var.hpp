/*
 * Ties an SOVar to persistent storage. Save writes the current value under the variable's `name`,
 * and Load reads it back and assigns it through `v`. The store is picked at compile time, and each
 * struct in `store` forwards to the EncryptedPrefs pair for one value type. The name is the whole
 * key passed on, so two variables with the same name and store type share one entry.
 */
#pragma once

#include "toolbox/encrypted_prefs.hpp"
#include "toolbox/so_var.hpp"

namespace bw {

// A variable whose value can be written to the digest-guarded store under the asset's name.
// Store is a traits type with static Set(key, value) and Get(key, default).
template <class T, class Store>
class StoredVar : public SOVar<T> {
public:
    void Save() override { Store::Set(this->name, this->_value); }
    T Load() override {
        // `initialValue` is handed over as the fallback. The result goes through `v` instead of
        // straight into `_value`, so a load takes the same path as other assignments.
        this->v(Store::Get(this->name, this->initialValue));
        return this->_value;
    }
};

namespace store {
struct Bool {
    static void Set(std::string_view key, bool value) { EncryptedPrefs::SetBool(key, value); }
    static bool Get(std::string_view key, bool fallback) { return EncryptedPrefs::GetBool(key, fallback); }
};
struct Int {
    static void Set(std::string_view key, int value) { EncryptedPrefs::SetInt(key, value); }
    static int Get(std::string_view key, int fallback) { return EncryptedPrefs::GetInt(key, fallback); }
};
struct Float {
    static void Set(std::string_view key, float value) { EncryptedPrefs::SetFloat(key, value); }
    static float Get(std::string_view key, float fallback) { return EncryptedPrefs::GetFloat(key, fallback); }
};
struct Double {
    static void Set(std::string_view key, double value) { EncryptedPrefs::SetDouble(key, value); }
    static double Get(std::string_view key, double fallback) {
        return EncryptedPrefs::GetDouble(key, fallback);
    }
};
struct String {
    static void Set(std::string_view key, const std::string& value) { EncryptedPrefs::SetString(key, value); }
    static std::string Get(std::string_view key, const std::string& fallback) {
        return EncryptedPrefs::GetString(key, fallback);
    }
};
} // namespace store

} // namespace bw
