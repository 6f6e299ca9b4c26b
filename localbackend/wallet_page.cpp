/*
 * Turns one set of page fields into the complete HTML the player sees. QuestionOf picks the
 * heading and sentence for the current ask. WalletPageHtml puts them in a card under the wallet's
 * name and shortened address, adds the message and the buttons where the ask calls for them, and
 * hands the card to HtmlPage. Nothing is kept between calls, so the fields alone decide the page.
 */
#include "localbackend/wallet_page.hpp"

#include "localbackend/html_page.hpp"

#include <httplib.h>

namespace bw {

namespace {

struct Question {
    const char* title;
    // Already HTML: QuestionOf escapes the names it puts in, so WalletPageHtml inserts this text
    // as it is.
    std::string helper;
};

Question QuestionOf(const WalletPageFields& fields) {
    const std::string dapp = HtmlEscaped(fields.dapp);
    const std::string wallet = HtmlEscaped(fields.wallet);
    switch (fields.ask) {
    case WalletAsk::Connection:
        return {"Connection request", dapp + " asks to connect to the wallet " + wallet +
                                          ". It will see your address, never your key."};
    case WalletAsk::Signature:
        return {"Signature request", dapp + " asks you to sign this message:"};
    case WalletAsk::OtherRequest:
        return {"Request", dapp + " asks for this:"};
    case WalletAsk::Rejected:
        return {"Connection rejected", "You rejected " + dapp + ". You can go back to the game."};
    case WalletAsk::Nothing:
        break;
    }
    return {"All done", "Nothing to approve. You can go back to the game."};
}

} // namespace

std::string ShortAddress(const std::string& address) {
    // Addresses of up to 13 characters stay whole. A longer one keeps its first 6 and last 4, so
    // 42 characters shrink to 10 and an ellipsis.
    constexpr std::size_t KEPT = 6;
    if (address.size() <= 2 * KEPT + 1) {
        return address;
    }
    return address.substr(0, KEPT) + "\u2026" + address.substr(address.size() - 4);
}

std::string WalletPageHtml(const WalletPageFields& fields) {
    const Question question = QuestionOf(fields);
    std::string card = "<p class=\"brand\">Wallet</p>\n<div class=\"account\"><strong>" +
                       HtmlEscaped(fields.wallet) + "</strong><span class=\"address\" title=\"" +
                       HtmlEscaped(fields.address) + "\">" + HtmlEscaped(ShortAddress(fields.address)) +
                       "</span></div>\n<h1>" + question.title + "</h1>\n<p class=\"helper\">" +
                       question.helper + "</p>\n";
    if (fields.ask == WalletAsk::Signature || fields.ask == WalletAsk::OtherRequest) {
        card += "<pre class=\"message\">" + HtmlEscaped(fields.shown) + "</pre>\n";
    }
    if (fields.ask == WalletAsk::Connection || fields.ask == WalletAsk::Signature ||
        fields.ask == WalletAsk::OtherRequest) {
        // Percent-encoding keeps a character such as & inside the session's value; HTML escaping
        // then fits the result into the attributes below.
        const std::string session = HtmlEscaped(httplib::detail::encode_query_param(fields.session));
        card += "<form method=\"post\" action=\"/wallet/approve?session=" + session +
                "\">\n<button class=\"primary\" type=\"submit\">Approve</button>\n"
                "<button class=\"secondary\" type=\"submit\" formaction=\"/wallet/reject?session=" +
                session + "\">Reject</button>\n</form>\n";
    }
    return HtmlPage(std::string("Wallet \u2013 ") + question.title, card);
}

} // namespace bw
