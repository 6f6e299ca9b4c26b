/*
 * Builds the HTML sign-in form of the login network from the fields of the page request. The
 * redirect, provider and client id travel through the form as hidden inputs, because the server
 * keeps no state between showing the page and receiving the post.
 */
#include "localbackend/login_page.hpp"

#include "localbackend/html_page.hpp"

#include <array>
#include <utility>

namespace bw {

namespace {

// The provider as players know it; a provider without one is shown as it was given.
std::string ProviderShownName(const std::string& provider) {
    // Keys are matched exactly and in lower case: "google" gives "Google", but "GOOGLE" comes back
    // unchanged.
    constexpr std::array<std::pair<std::string_view, std::string_view>, 4> NAMES{
        {{"google", "Google"}, {"apple", "Apple"}, {"twitter", "Twitter"}, {"facebook", "Facebook"}}};
    for (const auto& [query, shown] : NAMES) {
        if (provider == query) {
            return std::string(shown);
        }
    }
    return provider;
}

// The value comes from the request and is escaped so that a quote in it cannot end the attribute.
// The name is written as it is, so pass literals.
std::string Hidden(const char* name, const std::string& value) {
    return std::string("<input type=\"hidden\" name=\"") + name + "\" value=\"" + HtmlEscaped(value) +
           "\">\n";
}

} // namespace

// The input names "redirect", "email" and "name" must match what LoginNetworkRoutes::Authorize()
// reads. The browser's own checks, "required" and the email type, are a convenience for the
// player; Identity() checks the email again.
std::string LoginPageHtml(const LoginPageFields& fields) {
    // Escaped after the name lookup, since an unknown provider is request text that goes into the
    // body.
    const std::string provider = HtmlEscaped(ProviderShownName(fields.provider));
    return HtmlPage("Sign in with " + ProviderShownName(fields.provider),
                    "<p class=\"brand\">Zarvo login</p>\n<h1>Sign in with " + provider +
                        "</h1>\n<p class=\"helper\">Enter the email of your " + provider +
                        " account to continue to the game.</p>\n"
                        "<form method=\"post\" action=\"/login-network/authorize\">\n" +
                        Hidden("redirect", fields.redirect) + Hidden("provider", fields.provider) +
                        Hidden("client_id", fields.clientId) +
                        "<label for=\"email\">Email</label>\n"
                        "<input id=\"email\" type=\"email\" name=\"email\" autocomplete=\"email\" "
                        "placeholder=\"you@example.com\" required autofocus>\n"
                        "<label for=\"name\">Name <span class=\"optional\">(optional)</span></label>\n"
                        "<input id=\"name\" type=\"text\" name=\"name\" autocomplete=\"name\">\n"
                        "<button class=\"primary\" type=\"submit\">Continue</button>\n</form>\n");
}

} // namespace bw
