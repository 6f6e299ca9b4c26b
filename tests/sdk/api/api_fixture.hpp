#pragma once

#include "platform/engine/net/http_service.hpp"
#include "platform/headless/log_capture.hpp"
#include "platform/headless/test_world.hpp"
#include "sdk/api/api_context.hpp"
#include "sdk/api/web_request.hpp"
#include "sdk/api/zarvo_properties.hpp"
#include "tests/common/loopback_http_server.hpp"
#include "tests/common/poll_until.hpp"

#include <gtest/gtest.h>
#include <random>
#include <string>

namespace bw {

// Made afresh for each test run, so no key is written in the tests; the logs must never show it.
inline const std::string TEST_API_KEY = "test-key-" + std::to_string(std::random_device{}());
inline constexpr const char* TEST_TOKEN = "stored-token-under-test";

// Collects what a request hands its callback.
template <class T>
struct Answer {
    int calls = 0;
    ResponseValue<T> value{};

    WebRequest::Callback<T> Callback() {
        return [this](ResponseValue<T> received) {
            ++calls;
            value = std::move(received);
        };
    }
};

// A headless world whose backend is a loopback server, with a stored token and the game "breezeway".
class ApiFixture : public testing::Test {
protected:
    ApiFixture() {
        ZarvoSettings settings;
        settings.gameName = "breezeway";
        settings.debugRequests = DebugRequestType::All;
        for (ZarvoEnvironment* environment : {&settings.temp, &settings.development, &settings.production}) {
            environment->apiURL = server.BaseUrl();
            environment->apiKey = TEST_API_KEY;
        }
        settings.internetProbeUrl = server.BaseUrl() + "probe";
        world.Add<ZarvoProperties>("ZarvoProperties").Apply(settings);
        runner = &world.Add<engine::Component>("Runner");
        WebRequest::SetStoredJwtSource([this] { return token; });
        ApiContext::Current().username = [] { return std::optional<std::string>("bob"); };
        logs.Clear();
    }

    ~ApiFixture() override {
        WebRequest::SetStoredJwtSource({});
        ApiContext::Current() = {};
    }

    engine::RoutineHandle Run(engine::Routine routine) { return runner->StartCoroutine(std::move(routine)); }

    // Runs frames until `done` holds; returns the frames it took.
    template <class Predicate>
    int StepUntil(Predicate done) {
        return bwtest::StepUntil([this] { world.Step(); }, done);
    }

    template <class T>
    void RunToAnswer(engine::Routine routine, Answer<T>& answer) {
        Run(std::move(routine));
        StepUntil([&] { return answer.calls > 0; });
    }

    bool LogsMention(std::string_view text) const {
        for (const engine::LogEntry& entry : logs.entries()) {
            if (entry.text.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    bwtest::LoopbackHttpServer server;
    engine::TestWorld world;
    engine::LogCapture logs;
    engine::Component* runner = nullptr;
    std::optional<std::string> token = TEST_TOKEN;
};

} // namespace bw
