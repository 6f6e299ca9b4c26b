#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace bw {

// Compact tokens in the JSON Web Token form with HMAC-SHA-256 ("HS256"): the server signs a set of
// claims and later accepts only tokens carrying its own signature and an "exp" (seconds since the
// epoch) still in the future.
class SignedToken {
public:
    explicit SignedToken(std::string secret);

    std::string Sign(const nlohmann::json& claims) const;
    // The claims of a token this signer made that has not expired at nowSec; none otherwise.
    std::optional<nlohmann::json> Verify(const std::string& token, std::int64_t nowSec) const;

private:
    std::string Mac(const std::string& signingInput) const;

    std::string _secret;
};

} // namespace bw
