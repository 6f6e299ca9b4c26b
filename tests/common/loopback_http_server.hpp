#pragma once

// A real HTTP server on 127.0.0.1 with an ephemeral port, running on its own threads, for tests of
// code that talks HTTP. It records every request it receives and answers each path as scripted, or, in
// front of another server, passes requests on to it.

#include <condition_variable>
#include <deque>
#include <httplib.h>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace bwtest {

struct ReceivedRequest {
    std::string method;
    std::string target; // path and query, as sent
    std::string body;
    httplib::Headers headers;

    bool HasHeader(const std::string& name) const { return headers.find(name) != headers.end(); }
    std::size_t HeaderCount(const std::string& name) const { return headers.count(name); }
    std::string Header(const std::string& name) const {
        auto found = headers.find(name);
        return found == headers.end() ? std::string{} : found->second;
    }
};

struct ScriptedAnswer {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::string contentEncoding{}; // "gzip" for a body given already compressed
    // The request goes on to the server behind (see ForwardTo), whose answer comes back.
    bool forward = false;
    // The connection closes after the status line and headers, before the body: a dropped connection.
    // With `forward`, the server behind has taken the request when its answer is lost.
    bool dropConnection = false;

    static ScriptedAnswer Forwarded() { return Make(true, false); }
    static ScriptedAnswer Dropped() { return Make(false, true); }
    static ScriptedAnswer ForwardedThenDropped() { return Make(true, true); }

private:
    static ScriptedAnswer Make(bool forward, bool dropConnection) {
        ScriptedAnswer answer;
        answer.forward = forward;
        answer.dropConnection = dropConnection;
        return answer;
    }
};

class LoopbackHttpServer {
public:
    LoopbackHttpServer() {
        auto handler = [this](const httplib::Request& request, httplib::Response& response) {
            Handle(request, response);
        };
        _server.Get(".*", handler);
        _server.Post(".*", handler);
        _server.Patch(".*", handler);
        _server.Put(".*", handler);
        _server.Delete(".*", handler);
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // Stopping a server that has not started listening yet would leave its thread running.
        while (!_server.is_running()) {
            std::this_thread::yield();
        }
    }

    ~LoopbackHttpServer() {
        {
            std::lock_guard lock(_mutex);
            _released = true;
        }
        _release.notify_all();
        _server.stop();
        _thread.join();
    }

    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // "http://127.0.0.1:<port>/", ending in a slash like a backend base address.
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }

    // The answer for a target (path and query); targets without one get 200 with an empty body.
    void Answer(const std::string& target, ScriptedAnswer answer) {
        AnswerInTurn(target, {std::move(answer)});
    }
    // The next requests for a target get these answers one after the other; the last one stays.
    void AnswerInTurn(const std::string& target, std::vector<ScriptedAnswer> answers) {
        std::lock_guard lock(_mutex);
        _answers[target] = {answers.begin(), answers.end()};
    }

    // Requests without a script are passed on to the server at 127.0.0.1:`port`.
    void ForwardTo(int port) {
        std::lock_guard lock(_mutex);
        _forwardPort = port;
    }

    // From now on every request is accepted and held unanswered until Release() or the server's end.
    void Stall() {
        std::lock_guard lock(_mutex);
        _stalled = true;
    }
    // The held requests, and those to come, get their answers.
    void Release() {
        {
            std::lock_guard lock(_mutex);
            _stalled = false;
        }
        _release.notify_all();
    }

    std::vector<ReceivedRequest> Received() const {
        std::lock_guard lock(_mutex);
        return _received;
    }

private:
    void Handle(const httplib::Request& request, httplib::Response& response) {
        std::unique_lock lock(_mutex);
        _received.push_back({request.method, request.target, request.body, request.headers});
        _release.wait(lock, [this] { return _released || !_stalled; });
        if (_released) {
            return;
        }
        auto found = _answers.find(request.target);
        ScriptedAnswer answer;
        answer.forward = _forwardPort.has_value();
        if (found != _answers.end() && !found->second.empty()) {
            answer = found->second.front();
            if (found->second.size() > 1) {
                found->second.pop_front();
            }
        }
        if (answer.forward && _forwardPort) {
            const int port = *_forwardPort;
            lock.unlock();
            Forward(port, request, answer);
        }
        if (answer.dropConnection) {
            // A body promised and never sent: the server gives up the connection mid-answer.
            response.set_content_provider(1, "text/plain",
                                          [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
            return;
        }
        response.status = answer.status;
        if (!answer.contentEncoding.empty()) {
            response.set_header("Content-Encoding", answer.contentEncoding);
        }
        response.set_content(answer.body, answer.contentType.c_str());
    }

    // `answer` becomes the answer of the server behind, or a 502 when it gave none.
    static void Forward(int port, const httplib::Request& request, ScriptedAnswer& answer) {
        httplib::Client client("127.0.0.1", port);
        httplib::Request sent;
        sent.method = request.method;
        sent.path = request.target;
        sent.body = request.body;
        for (const auto& [name, value] : request.headers) {
            // The answer is passed on as it comes, so it must come unpacked; the rest are the server's notes.
            if (name != "Accept-Encoding" && name != "Host" && !name.starts_with("REMOTE_") &&
                !name.starts_with("LOCAL_")) {
                sent.headers.emplace(name, value);
            }
        }
        const httplib::Result result = client.send(sent);
        answer.status = result ? result->status : 502;
        answer.body = result ? result->body : std::string();
        answer.contentType = result ? result->get_header_value("Content-Type") : "text/plain";
        answer.contentEncoding.clear();
    }

    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    mutable std::mutex _mutex;
    std::condition_variable _release;
    bool _released = false;
    bool _stalled = false;
    std::optional<int> _forwardPort;
    std::map<std::string, std::deque<ScriptedAnswer>> _answers;
    std::vector<ReceivedRequest> _received;
};

} // namespace bwtest
