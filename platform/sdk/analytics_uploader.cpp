/*
 * Sends queued events to the collector from the world's frame step, with at most one batch under
 * way. StepFrame decides whether a send is due, SendBatch posts the oldest entries, and the
 * answer's handler removes them, shrinks the batch or sets a pause. Events leave the queue after
 * the collector accepts them or refuses one on its own. The queue, the generation number and the
 * hint that events wait are statics of ProductAnalytics, shared with it. FetchRemoteConfigs uses
 * the same client but neither waits for batches nor holds them up.
 */
#include "platform/sdk/analytics_uploader.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/engine/net/http_service.hpp"
#include "platform/sdk/analytics_queue.hpp"
#include "platform/sdk/product_analytics.hpp"
#include "platform/sdk/stand_in_settings.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace platform_sdk {
namespace {

constexpr double MAX_RETRY_DELAY_SEC = 60.0;

bool Delivered(const engine::Task<engine::HttpResponse>& done) {
    return !done.IsFaulted() && !done.IsCancelled() && done.Result().IsSuccessStatus();
}

// The collector answered that it will never take this batch (too large, or not an event it knows);
// a time-out or a busy server is a failure that passes.
bool Refused(const engine::Task<engine::HttpResponse>& done) {
    if (done.IsFaulted() || done.IsCancelled()) {
        return false;
    }
    const long status = done.Result().statusCode;
    // So 400 or 413 shrinks or drops the batch, while 429 or 503 leaves it queued for a later
    // attempt.
    return status >= 400 && status < 500 && status != 408 && status != 429;
}

std::string FailureOf(const engine::Task<engine::HttpResponse>& done) {
    if (done.IsFaulted() || done.IsCancelled()) {
        return "no answer";
    }
    const engine::HttpResponse& response = done.Result();
    return response.error.empty() ? "status " + std::to_string(response.statusCode) : response.error;
}

} // namespace

// The transport is made first, so that it outlives this uploader's requests.
AnalyticsUploader::AnalyticsUploader()
    : _world(engine::World::Current()),
      _client(std::make_unique<engine::JsonHttpClient>(engine::HttpService::Current())) {
    _world.AddFrameService(*this);
}

AnalyticsUploader::~AnalyticsUploader() {
    _world.RemoveFrameService(*this);
    // The request handlers hold `this`, so the client is destroyed while the other members still
    // exist.
    _client.reset();
}

AnalyticsUploader* AnalyticsUploader::Current() {
    engine::World* world = engine::World::CurrentOrNull();
    return world != nullptr ? &world->Extension<AnalyticsUploader>() : nullptr;
}

void AnalyticsUploader::StepFrame(const engine::FrameTime& time) {
    // Stored before the checks below, because BatchFailed and SendWithoutPause run between frames
    // and count from this value.
    _now = time.unscaledTime;
    if (_inFlight || _now < _nextAttempt || !ProductAnalytics::s_queue || !ProductAnalytics::s_mayBeWaiting ||
        StandInSettings::Current().serviceUrl.empty()) {
        return;
    }
    SendBatch();
}

void AnalyticsUploader::SendBatch() {
    const std::vector<AnalyticsQueue::Entry> batch = ProductAnalytics::s_queue->Oldest(_batchSize);
    if (batch.empty()) {
        // Spares the frames that follow a database query for an empty queue.
        ProductAnalytics::s_mayBeWaiting = false;
        return;
    }
    std::string body = R"({"events":[)";
    for (const AnalyticsQueue::Entry& entry : batch) {
        body += entry.body;
        body += ',';
    }
    // Overwrites the comma after the last entry, so entries A and B give {"events":[A,B]}. An
    // empty batch would lose its opening bracket here, which is why it returned earlier. Bodies
    // are joined unparsed, so each has to be valid JSON already.
    body.back() = ']';
    body += '}';
    // Set before the post, so that a handler which ran at once would still have the last word.
    _inFlight = true;
    _client->PostJson(StandInSettings::Current().Address("/analytics/collect"), std::move(body))
        .Then([this, lastSeq = batch.back().seq, count = batch.size(),
               generation = ProductAnalytics::s_generation](const engine::Task<engine::HttpResponse>& done) {
            if (done.IsCancelled()) {
                return;
            }
            // Cleared before the generation check, or an outdated answer would block further
            // batches. Such an answer changes nothing else: its lastSeq is not applied to the
            // present queue.
            _inFlight = false;
            if (generation != ProductAnalytics::s_generation) {
                return;
            }
            if (Refused(done)) {
                BatchRefused(lastSeq, count);
                return;
            }
            if (!Delivered(done)) {
                BatchFailed(FailureOf(done));
                return;
            }
            ProductAnalytics::s_queue->RemoveThrough(lastSeq);
            ProductAnalytics::s_sentCount += count;
            _retryDelay = 1.0;
            if (_offline) {
                _offline = false;
                engine::Log::Message("Analytics: the collector answers again; the queued events are sent");
            }
        });
}

// A refused batch would be refused again: a smaller one is tried, and a single event the collector
// will not take is dropped, so that it does not hold back the events after it.
void AnalyticsUploader::BatchRefused(std::int64_t lastSeq, std::size_t count) {
    if (count > 1) {
        // Halves what was sent, not the limit: with 5 events queued under a limit of 25, half the
        // limit would send the same 5 again. A full batch goes 25, 12, 6, 3, 1, with no pause
        // between, since _nextAttempt is untouched.
        _batchSize = std::max<std::size_t>(1, count / 2);
        return;
    }
    engine::Log::Error("Analytics: the collector refuses an event; it is dropped");
    ProductAnalytics::s_queue->RemoveThrough(lastSeq);
    _batchSize = BATCH_SIZE;
}

void AnalyticsUploader::BatchFailed(const std::string& reason) {
    // Repeated failures pause for 1, 2, 4, 8, 16, 32 and then 60 seconds. The _offline flag limits
    // the warning to one per outage.
    _nextAttempt = _now + _retryDelay;
    _retryDelay = std::min(_retryDelay * 2.0, MAX_RETRY_DELAY_SEC);
    if (!_offline) {
        _offline = true;
        engine::Log::Warning("Analytics: the collector did not take a batch (" + reason +
                             "); the events stay queued and are sent later");
    }
}

void AnalyticsUploader::SendWithoutPause() {
    // A request already under way still has to finish before the next batch goes.
    _nextAttempt = _now;
    _retryDelay = 1.0;
}

// Calls `done` with the outcome, but not at all when the request is cancelled.
void AnalyticsUploader::FetchRemoteConfigs(std::function<void(bool)> done) {
    const std::string body = nlohmann::json{{"userId", ProductAnalytics::GetUserID()}}.dump();
    _client->PostJson(StandInSettings::Current().Address("/analytics/remote-config"), body)
        .Then([done = std::move(done)](const engine::Task<engine::HttpResponse>& answer) {
            if (answer.IsCancelled()) {
                return;
            }
            nlohmann::json values;
            if (Delivered(answer)) {
                // Parsing without exceptions yields a discarded value for bad JSON. That, a value
                // left null by a failed request and JSON of another kind all fail the is_object
                // test below.
                values = nlohmann::json::parse(answer.Result().body, nullptr, false);
            }
            if (!values.is_object()) {
                engine::Log::Warning(
                    "Analytics: the remote values did not come (" +
                    (Delivered(answer) ? std::string("not a JSON object") : FailureOf(answer)) +
                    "); the earlier ones stay");
                done(false);
                return;
            }
            std::map<std::string, std::string> fresh;
            for (const auto& [key, value] : values.items()) {
                // Values of other types are skipped: {"a":"1","b":2} stores just "a". An empty
                // object still counts as success.
                if (value.is_string()) {
                    fresh[key] = value.get<std::string>();
                }
            }
            ProductAnalytics::StoreRemoteValues(std::move(fresh));
            done(true);
        });
}

} // namespace platform_sdk
