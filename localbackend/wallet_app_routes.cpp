/*
 * Plays a wallet app that a game talks to over JSON routes while the player decides on an HTML
 * page. A session starts with Connect() and waits for the player's approval; after that Request()
 * queues work, Approve() or Reject() settles the oldest queued item, and the game polls Status()
 * and Answer() for the outcome. All state lives in three tables: wallets with their keys,
 * wallet_sessions and wallet_requests. A wallet's key is created the first time it is needed, so
 * even routes that seem only to read may write.
 */
#include "localbackend/wallet_app_routes.hpp"

#include "localbackend/api_error.hpp"
#include "localbackend/random_text.hpp"
#include "localbackend/sqlite_statement.hpp"
#include "localbackend/wallet_page.hpp"
#include "sdk/l2/eth_signer.hpp"
#include "sdk/l2/hex_text.hpp"

#include <algorithm>
#include <cctype>

namespace bw {

namespace {

constexpr std::size_t MAX_NAME = 100;

std::string Lower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char above 127 can be.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string CheckedText(const nlohmann::json& body, const char* name) {
    std::string text = RequiredString(body, name);
    if (text.empty() || text.size() > MAX_NAME) {
        throw ApiError::BadRequest(std::string("\"") + name + "\" must be 1 to 100 characters");
    }
    return text;
}

// The player's answer to a connection, as kept in wallet_sessions.approved.
enum class Connection { Waiting = 0, Approved = 1, Rejected = -1 };

// A copy of one wallet_sessions row, so it stays usable after the statement that read it runs
// again.
struct Session {
    std::string wallet;
    std::string dapp;
    Connection connection = Connection::Waiting;
    bool approved() const { return connection == Connection::Approved; }
};

Session RequireSession(SqliteDatabase& db, const std::string& id) {
    SqliteStatement& statement =
        db.Prepare("SELECT wallet, dapp, approved FROM wallet_sessions WHERE id = ?");
    statement.Bind(1, id);
    if (!statement.Step()) {
        throw ApiError::NotFound("no such wallet session");
    }
    // The cast does no checking; it relies on approved holding only the numbers of Connection,
    // which SetConnection() writes.
    return {statement.Text(0), statement.Text(1), static_cast<Connection>(statement.Int(2))};
}

// The oldest waiting request of a session: id, method and parameters.
std::optional<std::tuple<std::string, std::string, std::string>> OldestWaiting(SqliteDatabase& db,
                                                                               const std::string& session) {
    // Status(), Page(), AnswerOldest() and Reject() all choose through this query, so the request
    // shown is the one settled next unless it has been settled meanwhile. The rowid decides
    // between requests of the same millisecond.
    SqliteStatement& statement =
        db.Prepare("SELECT id, method, params FROM wallet_requests WHERE session = ? AND "
                   "state = 'pending' ORDER BY created_at, rowid LIMIT 1");
    statement.Bind(1, session);
    if (!statement.Step()) {
        return std::nullopt;
    }
    return std::tuple{statement.Text(0), statement.Text(1), statement.Text(2)};
}

// Called only while a connection is still Waiting, so the player's first answer is final: an
// approved session cannot become rejected, nor the reverse.
void SetConnection(SqliteDatabase& db, const std::string& session, Connection connection) {
    db.Prepare("UPDATE wallet_sessions SET approved = ? WHERE id = ?")
        .Bind(1, static_cast<int>(connection))
        .Bind(2, session)
        .Run();
}

void AnswerPage(const std::string& session, httplib::Response& response) {
    // Status 303 makes the browser fetch the page with GET, so reloading it does not post the
    // decision again. The session id is text chosen by the client and has to be encoded to fit
    // into a query.
    response.set_redirect("/wallet/page?session=" + httplib::detail::encode_query_param(session), 303);
}

} // namespace

void WalletAppRoutes::Register(BackendRouter& router) {
    router.Open(HttpMethod::Post, "/wallet/connect", [this](const ApiRequest& r) { return Connect(r); });
    router.Open(HttpMethod::Post, "/wallet/status", [this](const ApiRequest& r) { return Status(r); });
    router.Open(HttpMethod::Post, "/wallet/request", [this](const ApiRequest& r) { return Request(r); });
    router.Open(HttpMethod::Post, "/wallet/answer", [this](const ApiRequest& r) { return Answer(r); });
    router.Open(HttpMethod::Post, "/wallet/settings", [this](const ApiRequest& r) { return Settings(r); });
    // Page routes fill the httplib response themselves, since they answer with HTML or a redirect;
    // the Open routes above return JSON text.
    router.Page(HttpMethod::Get, "/wallet/page",
                [this](const httplib::Request& q, httplib::Response& r) { Page(q, r); });
    router.Page(HttpMethod::Post, "/wallet/approve",
                [this](const httplib::Request& q, httplib::Response& r) { Approve(q, r); });
    router.Page(HttpMethod::Post, "/wallet/reject",
                [this](const httplib::Request& q, httplib::Response& r) { Reject(q, r); });
}

// Returns the wallet's private key in hex and inserts a wallet row if the name is new. Because of
// that insert, callers, including those that come through AddressOf(), must be inside
// Transaction() and not Read().
std::string WalletAppRoutes::KeyOf(const std::string& wallet) {
    SqliteStatement& find = _context.db.Prepare("SELECT private_key FROM wallets WHERE name = ?");
    find.Bind(1, wallet);
    if (find.Step()) {
        return find.Text(0);
    }
    // 32 random bytes are a valid secp256k1 key with overwhelming odds; the loop covers the rest.
    for (;;) {
        const std::string key = RandomHex(32);
        try {
            // Built only so that its constructor tests the key; an std::invalid_argument means
            // another draw.
            L2Tools::EthSigner signer(L2Tools::HexText::Decode(key));
        } catch (const std::invalid_argument&) {
            continue;
        }
        SqliteStatement& insert = _context.db.Prepare("INSERT INTO wallets(name, private_key) VALUES(?, ?)");
        insert.Bind(1, wallet).Bind(2, key).Run();
        return key;
    }
}

std::string WalletAppRoutes::Connect(const ApiRequest& request) {
    const auto body = request.JsonBody();
    const std::string session = CheckedText(body, "session");
    const std::string wallet = CheckedText(body, "wallet");
    const std::string dapp = CheckedText(body, "dapp");
    _context.db.Transaction([&] {
        // Called for its side effect: the wallet exists before a session names it.
        KeyOf(wallet);
        SqliteStatement& insert = _context.db.Prepare(
            "INSERT INTO wallet_sessions(id, wallet, dapp) VALUES(?, ?, ?) ON CONFLICT(id) DO NOTHING");
        insert.Bind(1, session).Bind(2, wallet).Bind(3, dapp).Run();
        // DO NOTHING turns a taken id into an insert of zero rows, which can be reported as a
        // conflict instead of surfacing as a database error.
        if (_context.db.Changes() == 0) {
            throw ApiError::Conflict("the session is taken");
        }
    });
    return "{}";
}

std::string WalletAppRoutes::Status(const ApiRequest& request) {
    const std::string id = CheckedText(request.JsonBody(), "session");
    // A write transaction although this looks like a query, because AddressOf() may create the
    // key.
    return _context.db.Transaction([&] {
        const Session session = RequireSession(_context.db, id);
        if (session.connection == Connection::Rejected) {
            throw ApiError::Forbidden("the player rejected the connection");
        }
        // The meaning of pending depends on the address. While the connection waits, the address
        // is null and pending is true; once approved, the address is filled in and pending tells
        // whether a request still awaits the player.
        nlohmann::json answer{{"address", nullptr}, {"pending", !session.approved()}};
        if (session.approved()) {
            answer["address"] = AddressOf(session.wallet);
            answer["pending"] = OldestWaiting(_context.db, id).has_value();
        }
        return answer.dump();
    });
}

std::string WalletAppRoutes::Request(const ApiRequest& request) {
    const auto body = request.JsonBody();
    const std::string session = CheckedText(body, "session");
    const std::string method = CheckedText(body, "method");
    const auto params = body.find("params");
    if (params == body.end() || !params->is_array()) {
        throw ApiError::BadRequest("\"params\" must be an array");
    }
    return _context.db.Transaction([&] {
        // Checked in the same transaction as the insert, so a request is queued only for a session
        // that is approved at that moment.
        if (!RequireSession(_context.db, session).approved()) {
            throw ApiError::Forbidden("the wallet has not approved this session");
        }
        const std::string id = RandomHex(16);
        SqliteStatement& insert =
            _context.db.Prepare("INSERT INTO wallet_requests(id, session, method, params, "
                                "state, created_at) VALUES(?, ?, ?, ?, 'pending', ?)");
        insert.Bind(1, id)
            .Bind(2, session)
            .Bind(3, method)
            .Bind(4, params->dump())
            .Bind(5, _context.NowMs())
            .Run();
        return nlohmann::json{{"request", id}}.dump();
    });
}

std::string WalletAppRoutes::Answer(const ApiRequest& request) {
    const std::string id = CheckedText(request.JsonBody(), "request");
    return _context.db.Read([&] {
        SqliteStatement& find = _context.db.Prepare("SELECT state, result FROM wallet_requests WHERE id = ?");
        find.Bind(1, id);
        if (!find.Step()) {
            throw ApiError::NotFound("no such wallet request");
        }
        // The result stays null while the state is pending or rejected; an answered request
        // carries a string, which may be empty.
        nlohmann::json answer{{"state", find.Text(0)}, {"result", nullptr}};
        if (const auto result = find.OptionalText(1)) {
            answer["result"] = *result;
        }
        return answer.dump();
    });
}

std::string WalletAppRoutes::Settings(const ApiRequest& request) {
    const auto body = request.JsonBody();
    const std::string wallet = CheckedText(body, "wallet");
    const bool emptyFirst = FlagSet(body, "emptyFirstSignature");
    _context.db.Transaction([&] {
        // Creates the wallet if needed, since the UPDATE below would otherwise match no row and
        // lose the setting.
        KeyOf(wallet);
        SqliteStatement& update = _context.db.Prepare(
            "UPDATE wallets SET empty_first_signature = ?, signatures = 0 WHERE name = ?");
        update.Bind(1, emptyFirst ? 1 : 0).Bind(2, wallet).Run();
    });
    return "{}";
}

// Settles exactly one request per call, so a queue of three takes three approvals. A request it
// cannot sign is marked rejected even though the player approved it. The caller provides the
// transaction and has checked that the session is approved.
void WalletAppRoutes::AnswerOldest(const std::string& session, const std::string& wallet) {
    const auto waiting = OldestWaiting(_context.db, session);
    // Approving again from an outdated page finds nothing to settle and changes nothing.
    if (!waiting) {
        return;
    }
    const auto& [id, method, paramsText] = *waiting;
    const L2Tools::EthSigner signer(L2Tools::HexText::Decode(KeyOf(wallet)));
    const nlohmann::json params = nlohmann::json::parse(paramsText, nullptr, false);
    std::optional<std::string> result;
    // Expects two strings, the address and then the message. Addresses are compared in lower case
    // because the same hex address may be written with capitals as a checksum. If a condition
    // fails, result stays without a value.
    if (method == PERSONAL_SIGN && params.is_array() && params.size() == 2 && params[0].is_string() &&
        params[1].is_string() && Lower(params[0].get<std::string>()) == Lower(signer.Address())) {
        SqliteStatement& counts =
            _context.db.Prepare("SELECT empty_first_signature, signatures FROM wallets WHERE name = ?");
        counts.Bind(1, wallet);
        // The row is certain to exist: KeyOf() has just found or inserted it.
        counts.Step();
        // With the flag at 1 and signatures at 0 the answer is an empty string. The update below
        // raises the count to 1, so the following request gets a real signature.
        const bool answerEmpty = counts.Int(0) != 0 && counts.Int(1) == 0;
        result =
            answerEmpty
                ? std::string()
                : "0x" + L2Tools::HexText::Encode(signer.SignPersonalMessage(params[1].get<std::string>()));
        _context.db.Prepare("UPDATE wallets SET signatures = signatures + 1 WHERE name = ?")
            .Bind(1, wallet)
            .Run();
    }
    SqliteStatement& update =
        _context.db.Prepare("UPDATE wallet_requests SET state = ?, result = ? WHERE id = ?");
    // The state follows from whether result holds a value, not from its length, so an empty
    // signature still counts as answered. Without a value, NULL is stored.
    update.Bind(1, result ? "answered" : "rejected").Bind(2, result).Bind(3, id).Run();
}

std::string WalletAppRoutes::AddressOf(const std::string& wallet) {
    return L2Tools::EthSigner(L2Tools::HexText::Decode(KeyOf(wallet))).Address();
}

// Shows the one thing the player has to decide now. An unanswered or rejected connection comes
// before any request, and an approved session with nothing waiting leaves ask at its default.
void WalletAppRoutes::Page(const httplib::Request& request, httplib::Response& response) {
    const std::string id = request.get_param_value("session");
    const std::string html = _context.db.Transaction([&] {
        const Session session = RequireSession(_context.db, id);
        WalletPageFields fields;
        fields.session = id;
        fields.wallet = session.wallet;
        fields.address = AddressOf(session.wallet);
        fields.dapp = session.dapp;
        if (session.connection == Connection::Waiting) {
            fields.ask = WalletAsk::Connection;
        } else if (session.connection == Connection::Rejected) {
            fields.ask = WalletAsk::Rejected;
        } else if (const auto waiting = OldestWaiting(_context.db, id)) {
            const auto& [requestId, method, paramsText] = *waiting;
            const nlohmann::json params = nlohmann::json::parse(paramsText, nullptr, false);
            if (method == PERSONAL_SIGN && params.is_array() && params.size() == 2 && params[1].is_string()) {
                fields.ask = WalletAsk::Signature;
                fields.shown = params[1].get<std::string>();
            } else {
                fields.ask = WalletAsk::OtherRequest;
                // Other methods are shown as raw text, so the player sees what was asked even when
                // it cannot be signed.
                fields.shown = method + " " + paramsText;
            }
        }
        return WalletPageHtml(fields);
    });
    // The same address shows different content after each decision, so a cached copy would offer a
    // choice already made.
    response.set_header("Cache-Control", "no-store");
    response.set_content(html, "text/html; charset=utf-8");
}

// One button serves two steps: the first press approves the connection, later ones answer one
// request each. For a rejected session neither branch applies and the page is simply shown again.
void WalletAppRoutes::Approve(const httplib::Request& request, httplib::Response& response) {
    const std::string id = request.get_param_value("session");
    _context.db.Transaction([&] {
        const Session session = RequireSession(_context.db, id);
        if (session.connection == Connection::Waiting) {
            SetConnection(_context.db, id, Connection::Approved);
        } else if (session.approved()) {
            AnswerOldest(id, session.wallet);
        }
    });
    // Sent after the transaction has ended, so the page the browser then loads shows the new
    // state.
    AnswerPage(id, response);
}

void WalletAppRoutes::Reject(const httplib::Request& request, httplib::Response& response) {
    const std::string id = request.get_param_value("session");
    _context.db.Transaction([&] {
        const Session session = RequireSession(_context.db, id);
        if (session.connection == Connection::Waiting) {
            // Requests are looked up only for an approved session; for one already rejected the
            // empty optional skips the update.
            SetConnection(_context.db, id, Connection::Rejected);
        } else if (const auto waiting = session.approved() ? OldestWaiting(_context.db, id) : std::nullopt) {
            _context.db.Prepare("UPDATE wallet_requests SET state = 'rejected' WHERE id = ?")
                .Bind(1, std::get<0>(*waiting))
                .Run();
        }
    });
    AnswerPage(id, response);
}

} // namespace bw
