/*
 * Turns a JSON file and the process environment into one ZarvoSettings value. Addresses and
 * switches are read from the file, while the two secrets of each environment are read from process
 * variables whose names are built from a prefix. Absent entries fall back to defaults, but an
 * unreadable file, a root that is not an object or a value of the wrong type gives no settings at
 * all, not a partly filled value.
 */
#include "sdk/api/zarvo_settings.hpp"

#include "platform/engine/base/log.hpp"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

namespace bw {

namespace {

std::string FromEnvironment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    // A std::string must not be built from a null pointer, so an unset variable becomes empty text
    // and looks the same as one set to nothing.
    return value == nullptr ? std::string{} : std::string(value);
}

Web3AuthNetwork ParseNetwork(const std::string& text) {
    if (text == "MAINNET") {
        return Web3AuthNetwork::MAINNET;
    }
    if (text == "CYAN") {
        return Web3AuthNetwork::CYAN;
    }
    // Unknown spellings, lower case included, end here without an error.
    return Web3AuthNetwork::TESTNET;
}

ZarvoEnvironment ReadEnvironment(const nlohmann::json& settings, const std::string& name,
                                 const std::string& variablePrefix) {
    ZarvoEnvironment environment;
    // An absent section reads as an empty object and takes the defaults. One that is present but
    // not an object makes the value calls below throw, which LoadZarvoSettings catches.
    const nlohmann::json section = settings.value(name, nlohmann::json::object());
    environment.apiURL = section.value("apiURL", "");
    environment.immutableUrl = section.value("immutableUrl", "");
    environment.web3ClientId = section.value("web3ClientId", "");
    environment.web3Network = ParseNetwork(section.value("web3Network", "TESTNET"));
    environment.apiKey = FromEnvironment(variablePrefix + "_API_KEY");
    environment.encryptKey = FromEnvironment(variablePrefix + "_ENCRYPT_KEY");
    return environment;
}

DebugRequestType ReadDebugRequests(const nlohmann::json& settings) {
    int flags = 0;
    // Iterating a JSON scalar yields the scalar itself once, so a bare "All" works like a list
    // holding it. Entries that are not strings are skipped.
    for (const auto& method : settings.value("debugRequests", nlohmann::json::array())) {
        if (method.is_string()) {
            const std::string name = method.get<std::string>();
            flags |= static_cast<int>(name == "All" ? DebugRequestType::All : ParseDebugRequestType(name));
        }
    }
    return static_cast<DebugRequestType>(flags);
}

} // namespace

std::string ZarvoSettingsPath() {
    const std::string path = FromEnvironment("BW_ZARVO_SETTINGS");
    return path.empty() ? "zarvo-settings.json" : path;
}

std::optional<ZarvoSettings> LoadZarvoSettings(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        engine::Log::Error("Zarvo settings file not found: " + path);
        return std::nullopt;
    }
    // The false turns off parse exceptions: malformed text gives a discarded value, which the
    // object check below rejects.
    const nlohmann::json settings = nlohmann::json::parse(file, nullptr, false);
    if (!settings.is_object()) {
        engine::Log::Error("Zarvo settings file is not a JSON object: " + path);
        return std::nullopt;
    }
    try {
        ZarvoSettings loaded;
        loaded.gameName = settings.value("gameName", "");
        loaded.useTemp = settings.value("useTemp", false);
        loaded.debugRequests = ReadDebugRequests(settings);
        loaded.internetProbeUrl = settings.value("internetProbeUrl", "");
        loaded.temp = ReadEnvironment(settings, "temp", "ZARVO_TEMP");
        loaded.development = ReadEnvironment(settings, "development", "ZARVO_DEVELOPMENT");
        loaded.production = ReadEnvironment(settings, "production", "ZARVO_PRODUCTION");
        return loaded;
    } catch (const nlohmann::json::exception& error) {
        engine::Log::Error("Zarvo settings file has a value of the wrong type: " + path + " (" +
                           error.what() + ")");
        return std::nullopt;
    }
}

} // namespace bw
