#pragma once

#include "sdk/api/zarvo_settings.hpp"
#include "toolbox/singleton_component.hpp"

#include <optional>

namespace bw {

// Every backend address, key and environment value. Its settings come from the start-up when it hands
// some over, else from the scene, else from the settings file (see ZarvoSettingsPath); the release build
// always uses `production` and logs no requests.
class ZarvoProperties : public SingletonComponent<ZarvoProperties, SingletonVariant::Sdk>,
                        public ZarvoSettings {
public:
    static const std::string& GameName() { return Instance().gameName; }
    static const ZarvoEnvironment& Env();
    static const std::string& ApiUrl() { return Env().apiURL; }
    static const std::string& ApiKey() { return Env().apiKey; }
    static const std::string& EncryptionKey() { return Env().encryptKey; }
    static const std::string& ImmutableUrl() { return Env().immutableUrl; }
    static const std::string& Web3ClientId() { return Env().web3ClientId; }
    static Web3AuthNetwork Web3Network() { return Env().web3Network; }
    static DebugRequestType DebugRequests();

    void Apply(const ZarvoSettings& settings) { static_cast<ZarvoSettings&>(*this) = settings; }
    // Settings kept in memory for every instance that wakes while they are set (the game's local
    // environment hands its generated keys over this way); none returns to the scene and the file.
    static void UseStartupSettings(std::optional<ZarvoSettings> settings) {
        s_startupSettings = std::move(settings);
    }

protected:
    void OnAwake() override;

private:
    static inline std::optional<ZarvoSettings> s_startupSettings;
};

} // namespace bw
