#pragma once

#include <string>
#include <string_view>

namespace bw {

// The digest-guarded store every persisted value goes through. Beside each value K it keeps
// K + "_encryption_check" (MD5 of kind, private key, a salt word and the value's text) and K + "_used_key"
// (the salt index), so a value edited by hand reads back as the caller's default.
class EncryptedPrefs {
public:
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void SetBool(std::string_view key, bool value);
    // A double goes as its low and high 32-bit halves under key + "_low" and key + "_high".
    static void SetDouble(std::string_view key, double value);

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static double GetDouble(std::string_view key, double defaultValue = 0.0);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);

    static void SaveEncryption(std::string_view key, std::string_view type, std::string_view value);
    static bool CheckEncryption(std::string_view key, std::string_view type, std::string_view value);
    static std::string Md5(std::string_view text);
    // The text a float contributes to its digest: floor(value * 1000), so changes below 0.001 do not count.
    static std::string FloatDigestText(float value);
};

} // namespace bw
