/*
 * Chooses the database by the form of its name and gives transactions a scope: leaving it without
 * Commit rolls back.
 */
#include "server/sql_connection.h"

#include "server/postgres_connection.h"
#include "server/sqlite_connection.h"

bool NamesPostgres(const std::string& database) {
  return database.rfind("postgresql://", 0) == 0 || database.rfind("postgres://", 0) == 0;
}

std::unique_ptr<SqlConnection> OpenSqlConnection(const std::string& database) {
  if (NamesPostgres(database)) return std::make_unique<PostgresConnection>(database);
  return std::make_unique<SqliteConnection>(database);
}

WriteTransaction::WriteTransaction(SqlConnection& connection) : connection_(connection) {
  connection_.Run(connection_.dialect() == SqlDialect::kSqlite ? "BEGIN IMMEDIATE" : "BEGIN");
}

WriteTransaction::~WriteTransaction() {
  if (!open_) return;
  // A destructor that throws ends the program, so the error must stop here.
  try {
    connection_.Run("ROLLBACK");
  } catch (const SqlError&) {
    // The connection is gone; the database rolled the transaction back itself.
  }
}

void WriteTransaction::Commit() {
  connection_.Run("COMMIT");
  // Cleared only after COMMIT succeeded; if that throws, the destructor still rolls back.
  open_ = false;
}
