#include "localbackend/login_page.hpp"

namespace bw {

std::string HtmlEscaped(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&#39;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string LoginPageHtml(const LoginPageFields& fields) {
    const auto hidden = [](const char* name, const std::string& value) {
        return std::string("<input type=\"hidden\" name=\"") + name + "\" value=\"" + HtmlEscaped(value) +
               "\">\n";
    };
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Sign in to Zarvo</title></head>\n"
           "<body>\n<h1>Sign in with " +
           HtmlEscaped(fields.provider) +
           "</h1>\n<form method=\"post\" action=\"/login-network/authorize\">\n" +
           hidden("redirect", fields.redirect) + hidden("provider", fields.provider) +
           hidden("client_id", fields.clientId) +
           "<label>Email <input type=\"email\" name=\"email\" required></label>\n"
           "<label>Name (optional) <input type=\"text\" name=\"name\"></label>\n"
           "<button type=\"submit\">Continue</button>\n</form>\n</body></html>\n";
}

} // namespace bw
