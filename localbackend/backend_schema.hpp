#pragma once

namespace bw {

class SqliteDatabase;

// Creates the backend's tables when they do not exist yet; existing data is kept.
void CreateBackendSchema(SqliteDatabase& db);

} // namespace bw
