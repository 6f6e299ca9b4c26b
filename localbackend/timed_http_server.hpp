#pragma once

#include "localbackend/local_backend_options.hpp"

#include <httplib.h>

namespace bw {

// An HTTP server whose connections give their worker back on time: an open connection waits at most
// keepAlive for its next request, a request must arrive whole within read and its answer leave within
// write. The library's own time-outs bound each wait for one byte, so a client sending a byte now and
// then would keep a worker for as long as it likes.
class TimedHttpServer : public httplib::Server {
public:
    explicit TimedHttpServer(const ConnectionTimeouts& timeouts) : _timeouts(timeouts) {}

private:
    // Called by the library on a worker for every accepted connection.
    bool process_and_close_socket(socket_t socket) override;

    ConnectionTimeouts _timeouts;
};

} // namespace bw
