#pragma once

namespace bw {

struct LocalBackendOptions;
class SqliteDatabase;

// Fills what the game needs to be played against a fresh database: World Cup rewards, brawl types,
// computer players and a live game week whose rankings already have rivals. Deterministic: the same
// options and time give the same data, and rows that exist are left alone.
void SeedBackend(SqliteDatabase& db, const LocalBackendOptions& options);

} // namespace bw
