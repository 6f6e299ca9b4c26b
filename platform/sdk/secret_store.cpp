#include "platform/sdk/secret_store.hpp"

#include <condition_variable>
#include <libsecret/secret.h>
#include <mutex>
#include <stop_token>
#include <thread>

namespace platform_sdk {
namespace {

// Items are told apart by their "name" attribute; the terminating attribute stays zeroed.
const SecretSchema* Schema() {
    static const SecretSchema s_schema = [] {
        SecretSchema schema{};
        schema.name = "org.breezeway.Secret";
        schema.flags = SECRET_SCHEMA_NONE;
        schema.attributes[0] = {"name", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return schema;
    }();
    return &s_schema;
}

// The message of `error` (freed), or the deadline when the call was cancelled by it.
std::string Reason(GError* error, GCancellable* cancellable) {
    std::string reason = g_cancellable_is_cancelled(cancellable) ? "no answer in time"
                         : error != nullptr                      ? error->message
                                                                 : "unknown failure";
    g_clear_error(&error);
    return reason;
}

} // namespace

// Cancels the calls when the time is up; stopped early when the store is done with.
struct SecretStore::Deadline {
    std::jthread watch;

    Deadline(GCancellable* cancellable, std::chrono::milliseconds limit)
        : watch([cancellable, limit](std::stop_token stop) {
              std::mutex mutex;
              std::condition_variable_any wake;
              std::unique_lock lock(mutex);
              if (!wake.wait_for(lock, stop, limit, [&] { return stop.stop_requested(); })) {
                  g_cancellable_cancel(cancellable);
              }
          }) {}
};

SecretStore::SecretStore(std::chrono::milliseconds deadline)
    : _cancellable(g_cancellable_new()), _deadline(std::make_unique<Deadline>(_cancellable, deadline)) {}

SecretStore::~SecretStore() {
    _deadline.reset(); // its watch may still cancel until it is joined
    g_object_unref(_cancellable);
    if (_bus != nullptr) {
        g_object_unref(_bus);
    }
}

// libsecret talks over the process's shared session connection, which by default ends the process when
// the bus goes away; the game must outlive a restarted bus.
bool SecretStore::Connect() {
    if (_bus != nullptr) {
        return true;
    }
    GError* error = nullptr;
    _bus = g_bus_get_sync(G_BUS_TYPE_SESSION, _cancellable, &error);
    if (_bus == nullptr) {
        _problem = Reason(error, _cancellable);
        return false;
    }
    g_dbus_connection_set_exit_on_close(_bus, FALSE);
    return true;
}

bool SecretStore::Lookup(std::string_view name, std::optional<std::string>& secret) {
    if (!Connect()) {
        return false;
    }
    const std::string attribute(name);
    GError* error = nullptr;
    gchar* found =
        secret_password_lookup_sync(Schema(), _cancellable, &error, "name", attribute.c_str(), nullptr);
    if (error != nullptr) {
        _problem = Reason(error, _cancellable);
        return false;
    }
    secret = found != nullptr ? std::optional<std::string>(found) : std::nullopt;
    secret_password_free(found);
    return true;
}

bool SecretStore::Store(std::string_view name, std::string_view label, std::string_view secret) {
    if (!Connect()) {
        return false;
    }
    const std::string attribute(name);
    const std::string labelText(label);
    const std::string secretText(secret);
    GError* error = nullptr;
    const gboolean stored =
        secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, labelText.c_str(), secretText.c_str(),
                                   _cancellable, &error, "name", attribute.c_str(), nullptr);
    if (!stored) {
        _problem = Reason(error, _cancellable);
        return false;
    }
    return true;
}

} // namespace platform_sdk
