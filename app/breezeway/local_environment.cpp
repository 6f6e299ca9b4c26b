/*
 * Points the client at a local backend, either one started in this process or one already running
 * and described by a settings file. Both ways fill the same EnvironmentSettings, which is laid
 * over the base settings and then published through process-wide state. Either way can fail, and
 * then returns null before that state is touched. The returned object holds the backend, if there
 * is one, and withdraws the startup settings when it is destroyed.
 */
#include "app/breezeway/local_environment.hpp"

#include "localbackend/backend_secrets.hpp"
#include "platform/engine/base/log.hpp"
#include "platform/sdk/stand_in_settings.hpp"
#include "sdk/api/zarvo_properties.hpp"

#include <exception>

namespace bw {

namespace {

// The settings file of the other environments, when there is one; its absence is normal here.
ZarvoSettings BaseSettings() {
    const std::string path = ZarvoSettingsPath();
    // With an error code, exists answers false on a failed lookup instead of throwing. Such a path
    // gives default settings, as does a file that does not load.
    std::error_code error;
    if (std::filesystem::exists(path, error)) {
        if (std::optional<ZarvoSettings> loaded = LoadZarvoSettings(path)) {
            return *loaded;
        }
    }
    return {};
}

} // namespace

LocalEnvironment::LocalEnvironment(std::unique_ptr<LocalBackend> backend, std::string apiUrl)
    : _backend(std::move(backend)), _apiUrl(std::move(apiUrl)) {}

LocalEnvironment::~LocalEnvironment() {
    // Withdrawn before the stop, so that startup settings no longer name a backend that is going
    // away.
    ZarvoProperties::UseStartupSettings(std::nullopt);
    if (_backend) {
        _backend->Stop();
    }
}

ZarvoSettings LocalZarvoSettings(const EnvironmentSettings& local, ZarvoSettings base) {
    // The backend started below leaves gameName at this same default, so client and backend agree
    // on the name when the base has none.
    if (base.gameName.empty()) {
        base.gameName = LocalBackendOptions{}.gameName;
    }
    for (ZarvoEnvironment* environment : {&base.temp, &base.development, &base.production}) {
        environment->apiURL = local.baseUrl;
        environment->apiKey = local.apiKey;
        environment->encryptKey = local.encryptionKey;
        environment->immutableUrl = local.immutableXUrl;
    }
    return base;
}

std::unique_ptr<LocalEnvironment> StartLocalEnvironment(const LocalEnvironmentOptions& options) {
    const std::filesystem::path settingsFile = ChosenEnvironmentFile(options.settingsFile);
    std::unique_ptr<LocalBackend> backend;
    EnvironmentSettings local;
    if (!settingsFile.empty()) {
        std::string error;
        std::optional<EnvironmentSettings> read = ReadEnvironmentFile(settingsFile, error);
        if (!read) {
            engine::Log::Error("Local environment: " + error);
            return nullptr;
        }
        local = std::move(*read);
        engine::Log::Message("Local environment: zarvo-local at " + local.baseUrl);
    } else {
        LocalBackendOptions backendOptions;
        backendOptions.databaseFile =
            options.databaseFile.empty() ? DefaultDatabaseFile() : options.databaseFile;
        backend = std::make_unique<LocalBackend>(backendOptions);
        // Start reports failure by throwing; callers of this function expect null after an error
        // line, so the exception ends here.
        try {
            local.baseUrl = backend->Start();
        } catch (const std::exception& error) {
            engine::Log::Error(std::string("Local environment: the backend did not start: ") + error.what());
            return nullptr;
        }
        local.apiKey = backend->Secrets().apiKey;
        local.encryptionKey = backend->Secrets().encryptionKey;
        local.immutableXUrl = backend->ServerUrl();
        engine::Log::Message("Local environment: backend in this process at " + local.baseUrl + " over " +
                             (backendOptions.databaseFile.empty() ? std::string("a database in memory")
                                                                  : backendOptions.databaseFile.string()));
    }
    ZarvoProperties::UseStartupSettings(LocalZarvoSettings(local, BaseSettings()));
    // The login network's and the wallet app's pages are served beside the Immutable X stand-in.
    platform_sdk::StandInSettings::Current().serviceUrl = local.immutableXUrl;
    const std::string apiUrl = local.baseUrl;
    // With a settings file backend is still null: OwnsBackend is then false and the destructor
    // stops nothing.
    return std::make_unique<LocalEnvironment>(std::move(backend), apiUrl);
}

} // namespace bw
