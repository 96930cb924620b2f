// The rides database on a PostgreSQL server, through libpq: each statement
// prepared once on the connection under a name of its own.
#pragma once

#include <map>
#include <string>

#include "server/sql_connection.h"

struct pg_conn;

class PostgresConnection : public SqlConnection {
 public:
  explicit PostgresConnection(const std::string& url);
  ~PostgresConnection() override;
  SqlDialect dialect() const override { return SqlDialect::kPostgres; }

 protected:
  std::vector<SqlRow> Execute(const std::string& sql,
                              const std::vector<SqlValue>& parameters) override;

 private:
  const std::string& Prepared(const std::string& sql, int parameterCount);

  pg_conn* connection_ = nullptr;
  std::map<std::string, std::string> statementNames_;
};
