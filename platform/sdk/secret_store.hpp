#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

typedef struct _GCancellable GCancellable;
typedef struct _GDBusConnection GDBusConnection;

namespace platform_sdk {

// This user's secrets in the freedesktop Secret Service of the session bus, through libsecret. Every call
// made through one object gives up once its deadline has passed, so a bus or service that never answers
// cannot stall the game's start.
class SecretStore {
public:
    explicit SecretStore(std::chrono::milliseconds deadline);
    ~SecretStore();
    SecretStore(const SecretStore&) = delete;
    SecretStore& operator=(const SecretStore&) = delete;

    // The text stored under `name` (nothing when none is), or false when the service did not answer.
    bool Lookup(std::string_view name, std::optional<std::string>& secret);
    // Stores `secret` under `name` in the default collection, replacing an earlier one.
    bool Store(std::string_view name, std::string_view label, std::string_view secret);
    // Why the last call failed.
    const std::string& Problem() const { return _problem; }

private:
    struct Deadline;

    bool Connect();

    GCancellable* _cancellable;
    GDBusConnection* _bus = nullptr;
    std::unique_ptr<Deadline> _deadline;
    std::string _problem;
};

} // namespace platform_sdk
