#pragma once

#include <string>

namespace bw {

// What the wallet app's page asks the player.
enum class WalletAsk { Nothing, Connection, Signature, OtherRequest, Rejected };

struct WalletPageFields {
    std::string session;
    std::string wallet;
    std::string address;
    std::string dapp;
    WalletAsk ask = WalletAsk::Nothing;
    // The exact message of a signature; the method and parameters of another request.
    std::string shown;
};

// The page: the wallet, the question and, while there is one, Approve and Reject buttons posting to
// /wallet/approve and /wallet/reject for the session.
std::string WalletPageHtml(const WalletPageFields& fields);

// "0x1234…cdef": enough of an address to recognise it.
std::string ShortAddress(const std::string& address);

} // namespace bw
