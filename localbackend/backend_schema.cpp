/*
 * Holds the backend's whole table layout as one SQL script and applies it to a database. The
 * constraints carry rules that the code storing rows leans on: a repeated analytics event id or a
 * second notification with the same user, type and reference collides with a UNIQUE key. Names and
 * addresses marked NOCASE collide regardless of ASCII case, so "Fox" and "fox" cannot both be
 * usernames. The tournament_best table has one row per tournament and user, and its index ranks by
 * higher score, then earlier end date, then level id.
 */
#include "localbackend/backend_schema.hpp"

#include "localbackend/sqlite_database.hpp"

namespace bw {

namespace {

// Times are milliseconds since the Unix epoch (UTC); 0 means none. Enumerations keep the integer
// values of the wire records.
constexpr const char* SCHEMA = R"sql(
CREATE TABLE IF NOT EXISTS secrets(name TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS users(
    id TEXT PRIMARY KEY,
    username TEXT NOT NULL UNIQUE COLLATE NOCASE,
    address TEXT NOT NULL UNIQUE COLLATE NOCASE,
    email TEXT,
    app_pub_key TEXT,
    profile_picture_url TEXT,
    gems INTEGER NOT NULL,
    zips INTEGER NOT NULL,
    lives_limited INTEGER NOT NULL DEFAULT 0,
    lives_epic INTEGER NOT NULL DEFAULT 0,
    next_zips_claim INTEGER NOT NULL DEFAULT 0,
    claimed_world_cup_at INTEGER NOT NULL DEFAULT 0,
    analytics_id TEXT,
    computer INTEGER NOT NULL DEFAULT 0,
    created_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS game_weeks(
    id TEXT PRIMARY KEY, name TEXT NOT NULL, game_start INTEGER NOT NULL, game_end INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS tournaments(
    id TEXT PRIMARY KEY,
    game_week_id TEXT NOT NULL REFERENCES game_weeks(id),
    rarity INTEGER NOT NULL,
    UNIQUE(game_week_id, rarity));
CREATE TABLE IF NOT EXISTS tournament_rewards(
    rarity INTEGER NOT NULL, position INTEGER NOT NULL, amount TEXT NOT NULL, unit INTEGER NOT NULL,
    PRIMARY KEY(rarity, position));
CREATE TABLE IF NOT EXISTS brawl_types(
    id TEXT PRIMARY KEY, rarity INTEGER NOT NULL, bet_amount INTEGER NOT NULL, bet_unit INTEGER NOT NULL,
    players INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS brawl_rewards(
    brawl_type_id TEXT NOT NULL REFERENCES brawl_types(id), position INTEGER NOT NULL, amount TEXT NOT NULL,
    unit INTEGER NOT NULL, PRIMARY KEY(brawl_type_id, position));
CREATE TABLE IF NOT EXISTS brawls(
    id TEXT PRIMARY KEY, brawl_type_id TEXT NOT NULL REFERENCES brawl_types(id), created_at INTEGER NOT NULL,
    end_date INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS levels(
    id TEXT PRIMARY KEY,
    type INTEGER NOT NULL,
    user_id TEXT NOT NULL,
    rarity INTEGER NOT NULL,
    tournament_id TEXT REFERENCES tournaments(id),
    brawl_id TEXT REFERENCES brawls(id),
    score INTEGER NOT NULL DEFAULT 0,
    zips INTEGER NOT NULL DEFAULT 0,
    start_date INTEGER NOT NULL,
    end_date INTEGER NOT NULL DEFAULT 0,
    claimed INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS levels_by_tournament ON levels(tournament_id, end_date);
CREATE INDEX IF NOT EXISTS levels_by_brawl ON levels(brawl_id);
CREATE INDEX IF NOT EXISTS levels_by_user ON levels(user_id);
CREATE TABLE IF NOT EXISTS tournament_best(
    tournament_id TEXT NOT NULL,
    user_id TEXT NOT NULL,
    level_id TEXT NOT NULL,
    score INTEGER NOT NULL,
    end_date INTEGER NOT NULL,
    PRIMARY KEY(tournament_id, user_id));
CREATE INDEX IF NOT EXISTS tournament_best_by_rank ON tournament_best(tournament_id, score DESC, end_date, level_id);
CREATE TABLE IF NOT EXISTS orders(
    id TEXT PRIMARY KEY,
    user_id TEXT NOT NULL,
    type INTEGER NOT NULL,
    status INTEGER NOT NULL,
    quantity INTEGER NOT NULL,
    price TEXT NOT NULL,
    currency INTEGER NOT NULL,
    provider INTEGER NOT NULL,
    transaction_id TEXT UNIQUE,
    created_at INTEGER NOT NULL,
    expiry_date INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS notifications(
    id TEXT PRIMARY KEY,
    user_id TEXT NOT NULL,
    type INTEGER NOT NULL,
    brawl_id TEXT,
    reference TEXT NOT NULL,
    read INTEGER NOT NULL DEFAULT 0,
    title TEXT NOT NULL,
    body TEXT NOT NULL,
    created_at INTEGER NOT NULL,
    UNIQUE(user_id, type, reference));
CREATE TABLE IF NOT EXISTS imx_signables(
    ether_key TEXT PRIMARY KEY COLLATE NOCASE, stark_key TEXT NOT NULL, payload_hash TEXT NOT NULL,
    message TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS login_sessions(
    id TEXT PRIMARY KEY, email TEXT NOT NULL, name TEXT, expires_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS wallets(
    name TEXT PRIMARY KEY, private_key TEXT NOT NULL, empty_first_signature INTEGER NOT NULL DEFAULT 0,
    signatures INTEGER NOT NULL DEFAULT 0);
-- approved: 0 while the player has not answered, 1 approved, -1 rejected.
CREATE TABLE IF NOT EXISTS wallet_sessions(
    id TEXT PRIMARY KEY, wallet TEXT NOT NULL, dapp TEXT NOT NULL, approved INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS wallet_requests(
    id TEXT PRIMARY KEY, session TEXT NOT NULL, method TEXT NOT NULL, params TEXT NOT NULL,
    state TEXT NOT NULL, result TEXT, created_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS store_purchases(
    transaction_id TEXT PRIMARY KEY, account TEXT NOT NULL, product_id TEXT NOT NULL, receipt TEXT NOT NULL,
    created_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS store_purchases_by_account ON store_purchases(account, created_at);
CREATE TABLE IF NOT EXISTS imx_users(
    ether_key TEXT PRIMARY KEY COLLATE NOCASE, stark_key TEXT NOT NULL UNIQUE COLLATE NOCASE,
    tx_hash TEXT NOT NULL);
-- What the analytics collector received; id is the event's own, so a batch sent twice is kept once.
CREATE TABLE IF NOT EXISTS analytics_events(
    seq INTEGER PRIMARY KEY AUTOINCREMENT, id TEXT NOT NULL UNIQUE, user_id TEXT NOT NULL, kind TEXT NOT NULL,
    name TEXT NOT NULL, params TEXT NOT NULL, value TEXT, time INTEGER NOT NULL, received_at INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS analytics_events_by_name ON analytics_events(name, seq);
CREATE TABLE IF NOT EXISTS remote_configs(key TEXT PRIMARY KEY, value TEXT NOT NULL);
)sql";

} // namespace

// Each statement says IF NOT EXISTS, so running this on every start is harmless, but it also means
// an existing table is skipped as a whole. A new table or index added to the script appears in an
// old database at the next start, while a new column, default or constraint in an existing table
// does not and needs its own ALTER TABLE or a rebuild. An index on such a new column would fail on
// an old database unless the column is added first. Changing an index under its old name has no
// effect there either. Code that reads these tables by column relies on this step having run
// before it.
void CreateBackendSchema(SqliteDatabase& db) {
    // SQLite can roll back table creation like any other write, so one transaction keeps a failure
    // halfway through the script from leaving only some of the tables. Execute gets the whole
    // script in one string and has to run each statement in it, not just the first. In orders,
    // transaction_id is UNIQUE but may be NULL, and SQLite lets many NULLs stand side by side, so
    // orders without a transaction do not collide. The seq of analytics_events is AUTOINCREMENT,
    // which does not hand out a number again after rows are deleted.
    db.Transaction([&] { db.Execute(SCHEMA); });
}

} // namespace bw
