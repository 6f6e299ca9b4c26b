#pragma once

#include "platform/engine/core/world.hpp"
#include "platform/engine/net/http_transport.hpp"

namespace engine {

// The current world's HTTP transport, registered as one of its frame services on first use.
class HttpService {
public:
    HttpService() : _world(World::Current()) { _world.AddFrameService(_transport); }
    ~HttpService() { _world.RemoveFrameService(_transport); }
    HttpService(const HttpService&) = delete;
    HttpService& operator=(const HttpService&) = delete;

    static HttpTransport& Current() { return World::Current().Extension<HttpService>()._transport; }

private:
    World& _world;
    HttpTransport _transport;
};

} // namespace engine
