/*
 * Runs SQL on one SQLite file and gives the rows back as strings. Execute gets its statement from
 * Prepared, which compiles a text on first use and keeps it until the destructor, so texts should
 * be fixed and values bound. Errors in opening, preparing, binding and running leave through Fail
 * as SqlError, with the connection's latest message added.
 */
#include "server/sqlite_connection.h"

#include <sqlite3.h>

namespace {

constexpr int kBusyWaitMilliseconds = 30000;

}  // namespace

SqliteConnection::SqliteConnection(const std::string& path) {
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    Fail("cannot open the database " + path);
  }
  sqlite3_busy_timeout(db_, kBusyWaitMilliseconds);
  Run("PRAGMA journal_mode=WAL");
  Run("PRAGMA synchronous=FULL");
}

SqliteConnection::~SqliteConnection() {
  // sqlite3_close refuses while a statement is not finalized, so these go first.
  for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
  sqlite3_close(db_);
}

void SqliteConnection::Fail(const std::string& what) {
  throw SqlError(what + ": " + (db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory"));
}

sqlite3_stmt* SqliteConnection::Prepared(const std::string& sql) {
  auto known = statements_.find(sql);
  if (known != statements_.end()) return known->second;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &statement, nullptr) !=
      SQLITE_OK) {
    Fail("cannot prepare " + sql);
  }
  statements_[sql] = statement;
  return statement;
}

std::vector<SqlRow> SqliteConnection::Execute(const std::string& sql,
                                              const std::vector<SqlValue>& parameters) {
  sqlite3_stmt* statement = Prepared(sql);
  sqlite3_reset(statement);
  // A reset keeps the old bindings; once cleared, a parameter not given this time is NULL.
  sqlite3_clear_bindings(statement);
  for (size_t i = 0; i < parameters.size(); ++i) {
    const std::string name = "$" + std::to_string(i + 1);
    // SQLite numbers named parameters by first appearance: in "$2 ... $1", $2 has index 1. A name
    // the text does not use gives 0 and is skipped.
    const int index = sqlite3_bind_parameter_index(statement, name.c_str());
    if (index == 0) continue;
    const SqlValue& value = parameters[i];
    int bound = SQLITE_OK;
    if (const auto* number = std::get_if<int64_t>(&value)) {
      bound = sqlite3_bind_int64(statement, index, *number);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
      bound = sqlite3_bind_text(statement, index, text->data(), static_cast<int>(text->size()),
                                SQLITE_TRANSIENT);
    } else {
      bound = sqlite3_bind_null(statement, index);
    }
    if (bound != SQLITE_OK) Fail("cannot bind " + name);
  }
  std::vector<SqlRow> rows;
  for (;;) {
    const int step = sqlite3_step(statement);
    if (step == SQLITE_DONE) break;
    if (step != SQLITE_ROW) {
      // The reset frees the kept statement's locks before the throw; the error message survives
      // it.
      sqlite3_reset(statement);
      Fail("cannot run " + sql);
    }
    SqlRow row;
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
      // The text is fetched before its length, since the fetch may convert the value and the
      // length must be that of the converted text.
      const auto* text = sqlite3_column_text(statement, column);
      if (text == nullptr) {
        row.emplace_back();
      } else {
        row.emplace_back(std::string(reinterpret_cast<const char*>(text),
                                     static_cast<size_t>(sqlite3_column_bytes(statement, column))));
      }
    }
    rows.push_back(std::move(row));
  }
  sqlite3_reset(statement);
  return rows;
}
