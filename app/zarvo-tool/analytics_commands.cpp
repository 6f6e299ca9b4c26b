/*
 * Prints the analytics events a local backend holds, asking over HTTP whether the backend already
 * runs or is started for this one question. Registration only binds the option fields; once the
 * events command is parsed, its callback chooses the backend, sends the filters given and prints
 * the answer. Failures along the way are thrown for the caller to report.
 */
#include "app/command_line/command_line.hpp"
#include "app/zarvo-tool/commands.hpp"
#include "localbackend/environment_file.hpp"
#include "localbackend/local_backend.hpp"

#include <httplib.h>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace zarvo_tool {
namespace {

struct AnalyticsOptions {
    std::string localSettings;
    std::string since;
    std::string name;
};

// The backend the game would play against: the running zarvo-local of the settings file, else the
// backend over the default database, started here for the question.
struct ChosenBackend {
    // Null when the address comes from a settings file. Otherwise it must outlive the request, as
    // serverUrl points at this very backend.
    std::unique_ptr<bw::LocalBackend> ownBackend;
    std::string serverUrl;
};

ChosenBackend ChooseBackend(const std::string& localSettings) {
    const std::filesystem::path file = bw::ChosenEnvironmentFile(localSettings);
    if (!file.empty()) {
        std::string error;
        const std::optional<bw::EnvironmentSettings> settings = bw::ReadEnvironmentFile(file, error);
        if (!settings) {
            // A chosen file that cannot be read is an error; falling back to the default database
            // would answer from other data.
            throw std::runtime_error(error);
        }
        return {nullptr, settings->immutableXUrl};
    }
    bw::LocalBackendOptions options;
    options.databaseFile = bw::DefaultDatabaseFile();
    options.threadCount = 1;
    auto backend = std::make_unique<bw::LocalBackend>(options);
    backend->Start();
    std::string url = backend->ServerUrl();
    return {std::move(backend), std::move(url)};
}

void ListEvents(const AnalyticsOptions& options) {
    const ChosenBackend backend = ChooseBackend(options.localSettings);
    std::string root = backend.serverUrl;
    if (root.ends_with('/')) {
        // The client is given scheme, host and port without a path, and the request path brings
        // its own slash.
        root.pop_back();
    }
    httplib::Client client(root);
    httplib::Params query;
    if (!options.since.empty()) {
        query.emplace("since", options.since);
    }
    if (!options.name.empty()) {
        query.emplace("name", options.name);
    }
    const httplib::Result answer = client.Get("/analytics/events", query, httplib::Headers{});
    if (!answer) {
        throw std::runtime_error("the backend at " + backend.serverUrl +
                                 " did not answer: " + httplib::to_string(answer.error()));
    }
    // With exceptions off, a body that is no JSON becomes a discarded value, which fails is_object
    // and is reported with its status below.
    const nlohmann::json body = nlohmann::json::parse(answer->body, nullptr, false);
    // The order matters: contains precedes the lookup because operator[] on a const object
    // requires the key to exist.
    if (answer->status != 200 || !body.is_object() || !body.contains("events") ||
        !body["events"].is_array()) {
        throw std::runtime_error("the backend refused the question (status " +
                                 std::to_string(answer->status) + "): " + answer->body);
    }
    for (const nlohmann::json& event : body["events"]) {
        // Without an indent, dump adds no line breaks and escapes those in strings, so an event
        // stays on one line.
        std::cout << event.dump() << '\n';
    }
}

} // namespace

void AddAnalyticsCommands(CLI::App& root) {
    // Shared with the callback, since parsing fills these fields and runs it after this function
    // has returned.
    auto options = std::make_shared<AnalyticsOptions>();
    CLI::App* analytics =
        root.add_subcommand("analytics", "what the local backend's analytics collector holds");
    analytics->require_subcommand(1);

    CLI::App* events = analytics->add_subcommand(
        "events",
        "the received events, one JSON object a line (name, params, time, kind, userId), newest last");
    events->add_option("--local-settings", options->localSettings,
                       "the settings file of a running zarvo-local (default: BW_LOCAL_SETTINGS, else the "
                       "backend over the default database, as breezeway plays)");
    events->add_option("--since", options->since, "only events made at or after this time (ISO 8601, UTC)")
        ->check(bw::command_line::IsoDateTime());
    events->add_option("--name", options->name, "only events of this name");
    events->callback([options] { ListEvents(*options); });
}

} // namespace zarvo_tool
