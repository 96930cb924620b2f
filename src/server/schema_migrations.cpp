#include "server/schema_migrations.h"

#include <string>
#include <vector>

namespace {

// One step in both dialects. Statements run singly in list order, so a table must precede its
// indexes, and both lists must yield the columns the ride queries name.
struct Migration {
  int version;
  std::vector<const char*> sqlite;
  std::vector<const char*> postgres;
};

const std::vector<const char*> kQueueTurns = {
    "ALTER TABLE rides ADD COLUMN turn BIGINT NOT NULL DEFAULT 0",
    "ALTER TABLE rides ADD COLUMN request_key TEXT",
    "ALTER TABLE rides ADD COLUMN course TEXT",
    "UPDATE rides SET turn = id",
    "CREATE INDEX rides_turns ON rides (state, turn, id)",
    "CREATE INDEX rides_address_turns ON rides (address, state, turn)",
    "CREATE UNIQUE INDEX rides_requests ON rides (address, request_key)",
    "CREATE UNIQUE INDEX rides_listed_courses ON rides (course) WHERE state = 'verified'"};

// The rides: every submission with its recording, its place in the
// verification queue (queued, verifying, verified, refused) and, once
// verified, what its replay gave. Times are milliseconds since 1970.
const Migration kMigrations[] = {
    {1,
     {"CREATE TABLE rides (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, "
      "recording TEXT NOT NULL, highscores TEXT NOT NULL, address TEXT NOT NULL, "
      "submitted_at BIGINT NOT NULL, state TEXT NOT NULL, claimed_at BIGINT, "
      "attempts INTEGER NOT NULL DEFAULT 0, score INTEGER, deliveries INTEGER, "
      "progress INTEGER, refusal TEXT, verified_at BIGINT)",
      "CREATE INDEX rides_queue ON rides (state, id)",
      "CREATE INDEX rides_best ON rides (state, score DESC, id)"},
     {"CREATE TABLE rides (id BIGSERIAL PRIMARY KEY, name TEXT NOT NULL, "
      "recording TEXT NOT NULL, highscores TEXT NOT NULL, address TEXT NOT NULL, "
      "submitted_at BIGINT NOT NULL, state TEXT NOT NULL, claimed_at BIGINT, "
      "attempts INTEGER NOT NULL DEFAULT 0, score INTEGER, deliveries INTEGER, "
      "progress INTEGER, refusal TEXT, verified_at BIGINT)",
      "CREATE INDEX rides_queue ON rides (state, id)",
      "CREATE INDEX rides_best ON rides (state, score DESC, id)"}},
    // The queue serves addresses in turn (turn), a client's retry finds its
    // ride by the key it sent (request_key), and a listed ride's course of
    // game states (course) keeps copies of it out of the table.
    {2, kQueueTurns, kQueueTurns},
    // Moderation: a ride hidden from the table keeps the reason; a name ban
    // keeps its pattern as a lower-case LIKE pattern.
    {3,
     {"ALTER TABLE rides ADD COLUMN hidden_at BIGINT",
      "ALTER TABLE rides ADD COLUMN hidden_reason TEXT",
      "CREATE TABLE name_bans (pattern TEXT PRIMARY KEY, banned_at BIGINT NOT NULL)"},
     {"ALTER TABLE rides ADD COLUMN hidden_at BIGINT",
      "ALTER TABLE rides ADD COLUMN hidden_reason TEXT",
      "CREATE TABLE name_bans (pattern TEXT PRIMARY KEY, banned_at BIGINT NOT NULL)"}},
};

constexpr const char* kCreateVersions =
    "CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, "
    "applied_at BIGINT NOT NULL)";
// Serialises servers that migrate one PostgreSQL database at the same time.
constexpr const char* kPostgresMigrationLock = "SELECT pg_advisory_xact_lock(22071996)";

int CurrentVersion(SqlConnection& connection) {
  // MAX over an empty table is NULL; COALESCE turns it into 0, so a new database starts with
  // version 1.
  const auto rows = connection.Run("SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
  return std::stoi(rows.at(0).at(0).value_or("0"));
}

}  // namespace

int LatestSchemaVersion() { return kMigrations[std::size(kMigrations) - 1].version; }

int MigrateSchema(SqlConnection& connection, int64_t nowMilliseconds) {
  const bool postgres = connection.dialect() == SqlDialect::kPostgres;
  {
    WriteTransaction transaction(connection);
    // The advisory lock belongs to the transaction and ends with it, so each later transaction
    // takes it again.
    if (postgres) connection.Run(kPostgresMigrationLock);
    connection.Run(kCreateVersions);
    transaction.Commit();
  }
  for (const Migration& migration : kMigrations) {
    WriteTransaction transaction(connection);
    if (postgres) connection.Run(kPostgresMigrationLock);
    // Read again under the lock, since another server may have applied this step in the meantime.
    // Nothing has been written by then, so leaving without Commit loses nothing.
    if (CurrentVersion(connection) >= migration.version) continue;
    for (const char* statement : postgres ? migration.postgres : migration.sqlite) {
      connection.Run(statement);
    }
    // Recorded in the same transaction as the statements, so the version and the tables it stands
    // for are committed together.
    connection.Run("INSERT INTO schema_migrations (version, applied_at) VALUES ($1, $2)",
                   {int64_t{migration.version}, nowMilliseconds});
    transaction.Commit();
  }
  const int version = CurrentVersion(connection);
  // With version 2 recorded and 1 the latest known here, this throws, so an older server does not
  // go on with a schema it does not know.
  if (version > LatestSchemaVersion()) {
    throw SqlError("the database is at schema version " + std::to_string(version) +
                   ", newer than this server's " + std::to_string(LatestSchemaVersion()));
  }
  return version;
}
