#pragma once

#include <string>

namespace bw {

// What the login network's page carries through its form.
struct LoginPageFields {
    std::string redirect;
    std::string provider;
    std::string clientId;
};

// The page: an email field, an optional name field and one button, posting to /login-network/authorize.
std::string LoginPageHtml(const LoginPageFields& fields);

} // namespace bw
