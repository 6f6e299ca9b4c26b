/*
 * Runs the HTTP backend inside the calling process. Start builds a Running that owns the database,
 * secrets, routes and server, fills the database, registers the routes, binds the port and serves
 * on a background thread; only then does it become `_running`. That pointer alone tells whether
 * the backend runs, and Stop ends the thread before freeing it. `_running` has no lock, so the
 * caller has to keep Start and Stop from overlapping.
 */
#include "localbackend/local_backend.hpp"

#include "localbackend/account_routes.hpp"
#include "localbackend/analytics_routes.hpp"
#include "localbackend/backend_context.hpp"
#include "localbackend/backend_router.hpp"
#include "localbackend/backend_schema.hpp"
#include "localbackend/backend_secrets.hpp"
#include "localbackend/backend_seed.hpp"
#include "localbackend/competition_routes.hpp"
#include "localbackend/immutable_x_routes.hpp"
#include "localbackend/login_network_routes.hpp"
#include "localbackend/notification_routes.hpp"
#include "localbackend/order_routes.hpp"
#include "localbackend/store_routes.hpp"
#include "localbackend/timed_http_server.hpp"
#include "localbackend/wallet_app_routes.hpp"

#include <atomic>
#include <httplib.h>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>

namespace bw {

namespace {

// 65,536 bytes; the server refuses larger request bodies.
constexpr std::size_t MAX_BODY_BYTES = 64 * 1024;
// Requests one connection may carry before the server closes it.
constexpr std::size_t KEEP_ALIVE_REQUESTS = 100000;

} // namespace

// Members are built in the order they are declared and destroyed in reverse. The database comes
// first because the secrets are read from it, the tokens need the secrets, and the route groups
// are given the context; moving a member can leave another using something not yet built or
// already gone.
struct LocalBackend::Running {
    // The comma expression creates the schema before the secrets are loaded, as both happen while
    // `secrets` is initialised.
    explicit Running(const LocalBackendOptions& options)
        : db(options.databaseFile), secrets((CreateBackendSchema(db), BackendSecrets::LoadOrCreate(db))),
          accessTokens(secrets.accessTokenSecret),
          idTokens(secrets.loginNetworkSecret), context{db, options, secrets, accessTokens, idTokens},
          server(options.timeouts), router(server, secrets.apiKey, accessTokens, options.clock),
          accounts(context), competition(context), notifications(context), orders(context),
          immutableX(context), loginNetwork(context), walletApp(context), store(context), analytics(context) {
    }

    SqliteDatabase db;
    BackendSecrets secrets;
    SignedToken accessTokens;
    SignedToken idTokens;
    BackendContext context;
    TimedHttpServer server;
    BackendRouter router;
    AccountRoutes accounts;
    CompetitionRoutes competition;
    NotificationRoutes notifications;
    OrderRoutes orders;
    ImmutableXRoutes immutableX;
    LoginNetworkRoutes loginNetwork;
    WalletAppRoutes walletApp;
    StoreRoutes store;
    AnalyticsRoutes analytics;
    int port = 0;
    int listenSocket = -1;
    // Set by the server thread and read by Start, hence atomic.
    std::atomic<bool> listenReturned = false;
    std::thread thread;
};

LocalBackend::LocalBackend(LocalBackendOptions options) : _options(std::move(options)) {}

LocalBackend::~LocalBackend() {
    Stop();
}

// On a backend that is already running this only stores the values for a later start; the current
// port and database stay in use.
std::string LocalBackend::Start(int port, const std::filesystem::path& databaseFile) {
    _options.port = port;
    _options.databaseFile = databaseFile;
    return Start();
}

std::string LocalBackend::Start() {
    if (_running) {
        return ApiUrl();
    }
    // Held locally until everything has worked. If a step before the thread starts throws, this is
    // destroyed, `_running` stays empty and Start can be called again.
    auto running = std::make_unique<Running>(_options);
    SeedBackend(running->db, _options);
    StoreRemoteConfigs(running->db, _options.remoteConfigs);

    auto& server = running->server;
    // At least one worker: a count of 0 or -3 gives 1.
    const auto threads = static_cast<std::size_t>(std::max(1, _options.threadCount));
    server.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    server.set_payload_max_length(MAX_BODY_BYTES);
    server.set_keep_alive_max_count(KEEP_ALIVE_REQUESTS);
    server.set_tcp_nodelay(true);
    // Fills in only answers without a body, so an error a route has already described reaches the
    // client unchanged.
    server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (response.body.empty()) {
            const char* message = response.status == 404 ? "no such path" : "request refused";
            response.set_content(nlohmann::json{{"statusCode", response.status}, {"message", message}}.dump(),
                                 "application/json");
        }
    });
    running->accounts.Register(running->router);
    running->competition.Register(running->router);
    running->notifications.Register(running->router);
    running->orders.Register(running->router);
    running->immutableX.Register(running->router);
    running->loginNetwork.Register(running->router);
    running->walletApp.Register(running->router);
    running->store.Register(running->router);
    running->analytics.Register(running->router);

    // The library listens with a short backlog; many clients connecting at once would see refusals,
    // so the backlog is widened once the socket is bound.
    server.set_socket_options([socket = &running->listenSocket](int fd) {
        // Runs before the bind, when SO_REUSEADDR has to be set for a restart on the same port to
        // succeed while old connections linger.
        const int yes = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        *socket = fd;
    });
    // Port 0 lets the system pick a free port, and the number it picked is kept. Both branches
    // give -1 on failure.
    running->port = _options.port == 0
                        ? server.bind_to_any_port(_options.host)
                        : (server.bind_to_port(_options.host, _options.port) ? _options.port : -1);
    if (running->port <= 0) {
        throw std::runtime_error("cannot listen on " + _options.host + ":" + std::to_string(_options.port));
    }
    ::listen(running->listenSocket, SOMAXCONN);
    // The references stay valid after the move into `_running`, since only the pointer moves and
    // the Running stays where it is.
    running->thread = std::thread([&server, &returned = running->listenReturned] {
        server.listen_after_bind();
        returned = true;
    });
    // The server ignores a stop that comes before it runs; a Stop() right after Start() would then
    // wait forever for the accept loop.
    while (!server.is_running() && !running->listenReturned) {
        std::this_thread::yield();
    }
    _running = std::move(running);
    return ApiUrl();
}

// The order matters: stopping makes the accept loop return, the join waits for it, and only then
// may the server and database be freed. Destroying a thread that was not joined would end the
// program. Calling this twice does no harm, so the destructor can call it too.
void LocalBackend::Stop() {
    if (!_running) {
        return;
    }
    _running->server.stop();
    _running->thread.join();
    _running.reset();
}

bool LocalBackend::IsRunning() const {
    return _running != nullptr;
}

int LocalBackend::Port() const {
    return _running ? _running->port : 0;
}

// Uses the port actually bound, which matters when port 0 was asked for. While stopped the port in
// the URL is 0.
std::string LocalBackend::ServerUrl() const {
    return "http://" + _options.host + ":" + std::to_string(Port()) + "/";
}

std::string LocalBackend::ApiUrl() const {
    return ServerUrl() + "api/";
}

// The reference points into the running state and is invalid after Stop.
const BackendSecrets& LocalBackend::Secrets() const {
    if (!_running) {
        throw std::logic_error("the local backend is not running");
    }
    return _running->secrets;
}

} // namespace bw
