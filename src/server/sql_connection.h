// One connection to the rides database, SQLite or PostgreSQL. Every statement
// is prepared once per connection and run with bound parameters ($1, $2, ...
// in the text for both): no value is ever spliced into SQL.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

enum class SqlDialect { kSqlite, kPostgres };

using SqlValue = std::variant<std::nullptr_t, int64_t, std::string>;
using SqlRow = std::vector<std::optional<std::string>>;  // nullopt for NULL

class SqlError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SqlConnection {
 public:
  virtual ~SqlConnection() = default;
  virtual SqlDialect dialect() const = 0;
  // Runs one statement and returns its rows as text; throws SqlError.
  std::vector<SqlRow> Run(const std::string& sql, const std::vector<SqlValue>& parameters = {}) {
    return Execute(sql, parameters);
  }

 protected:
  virtual std::vector<SqlRow> Execute(const std::string& sql,
                                      const std::vector<SqlValue>& parameters) = 0;
};

// "postgresql://..." or "postgres://..." opens PostgreSQL, anything else is the
// path of an SQLite file (created when missing). Throws SqlError.
std::unique_ptr<SqlConnection> OpenSqlConnection(const std::string& database);
bool NamesPostgres(const std::string& database);

// A transaction that takes the database's write lock at its start (SQLite:
// BEGIN IMMEDIATE, PostgreSQL: BEGIN) and rolls back unless committed.
class WriteTransaction {
 public:
  explicit WriteTransaction(SqlConnection& connection);
  WriteTransaction(const WriteTransaction&) = delete;
  WriteTransaction& operator=(const WriteTransaction&) = delete;
  ~WriteTransaction();
  void Commit();

 private:
  SqlConnection& connection_;
  bool open_ = true;
};
