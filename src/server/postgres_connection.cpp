/*
 * Runs SQL on one libpq connection. Execute turns the parameters into text, gets the statement's
 * name from Prepared, which prepares it at its first use, runs it and copies the rows out before
 * the result is cleared. Failures are thrown as SqlError with libpq's message.
 */
#include "server/postgres_connection.h"

#include <libpq-fe.h>

namespace {

// Owns one result and clears it however the caller leaves.
class Result {
 public:
  explicit Result(PGresult* result) : result_(result) {}
  Result(const Result&) = delete;
  Result& operator=(const Result&) = delete;
  ~Result() { PQclear(result_); }
  PGresult* get() const { return result_; }
  bool Succeeded() const {
    const ExecStatusType status = PQresultStatus(result_);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
  }

 private:
  PGresult* result_;
};

}  // namespace

PostgresConnection::PostgresConnection(const std::string& url)
    : connection_(PQconnectdb(url.c_str())) {
  if (PQstatus(connection_) != CONNECTION_OK) {
    // Copied before PQfinish frees the text. The destructor does not run after a throw from here,
    // so the connection is finished at once.
    const std::string message = PQerrorMessage(connection_);
    PQfinish(connection_);
    connection_ = nullptr;
    throw SqlError("cannot connect to the database: " + message);
  }
  Run("SET client_min_messages = warning");
}

PostgresConnection::~PostgresConnection() {
  if (connection_ != nullptr) PQfinish(connection_);
}

// Names count up with the map: s1, s2 and so on. A name is stored only after success, so a failed
// statement is prepared afresh next time. The reference returned stays valid because std::map does
// not move its entries.
const std::string& PostgresConnection::Prepared(const std::string& sql, int parameterCount) {
  auto known = statementNames_.find(sql);
  if (known != statementNames_.end()) return known->second;
  const std::string name = "s" + std::to_string(statementNames_.size() + 1);
  Result prepared(PQprepare(connection_, name.c_str(), sql.c_str(), parameterCount, nullptr));
  if (!prepared.Succeeded()) {
    throw SqlError("cannot prepare " + sql + ": " + PQerrorMessage(connection_));
  }
  return statementNames_[sql] = name;
}

std::vector<SqlRow> PostgresConnection::Execute(const std::string& sql,
                                                const std::vector<SqlValue>& parameters) {
  // Sized in full beforehand, so that the pointers into it stay valid. A parameter that is neither
  // number nor text keeps its null pointer, which libpq sends as NULL.
  std::vector<std::string> texts(parameters.size());
  std::vector<const char*> values(parameters.size(), nullptr);
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (const auto* number = std::get_if<int64_t>(&parameters[i])) {
      texts[i] = std::to_string(*number);
      values[i] = texts[i].c_str();
    } else if (const auto* text = std::get_if<std::string>(&parameters[i])) {
      values[i] = text->c_str();
    }
  }
  const int count = static_cast<int>(parameters.size());
  const std::string& name = Prepared(sql, count);
  Result result(
      PQexecPrepared(connection_, name.c_str(), count, values.data(), nullptr, nullptr, 0));
  if (!result.Succeeded()) throw SqlError("cannot run " + sql + ": " + PQerrorMessage(connection_));
  std::vector<SqlRow> rows;
  for (int row = 0; row < PQntuples(result.get()); ++row) {
    SqlRow cells;
    for (int column = 0; column < PQnfields(result.get()); ++column) {
      if (PQgetisnull(result.get(), row, column)) {
        cells.emplace_back();
      } else {
        // Values arrive as text, numbers too, because the last argument of PQexecPrepared is 0.
        cells.emplace_back(
            std::string(PQgetvalue(result.get(), row, column),
                        static_cast<size_t>(PQgetlength(result.get(), row, column))));
      }
    }
    rows.push_back(std::move(cells));
  }
  return rows;
}
