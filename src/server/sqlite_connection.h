// The rides database in one SQLite file: write-ahead log, every commit synced
// to disk, a writer waits for another instead of failing.
#pragma once

#include <map>
#include <string>

#include "server/sql_connection.h"

struct sqlite3;
struct sqlite3_stmt;

class SqliteConnection : public SqlConnection {
 public:
  explicit SqliteConnection(const std::string& path);
  ~SqliteConnection() override;
  SqlDialect dialect() const override { return SqlDialect::kSqlite; }

 protected:
  std::vector<SqlRow> Execute(const std::string& sql,
                              const std::vector<SqlValue>& parameters) override;

 private:
  sqlite3_stmt* Prepared(const std::string& sql);
  [[noreturn]] void Fail(const std::string& what);

  sqlite3* db_ = nullptr;
  std::map<std::string, sqlite3_stmt*> statements_;
};
