// Connections to the rides database shared by the server's threads: a thread
// takes one for a while and gives it back; one that failed is closed instead,
// so a database that restarted is reached anew.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/sql_connection.h"

class ConnectionPool {
 public:
  explicit ConnectionPool(std::string database) : database_(std::move(database)) {}

  // Runs work with a connection; when work throws, that connection is closed.
  template <typename Work>
  auto With(Work&& work) -> decltype(work(std::declval<SqlConnection&>())) {
    std::unique_ptr<SqlConnection> connection = Take();
    auto result = work(*connection);
    Give(std::move(connection));
    return result;
  }

 private:
  std::unique_ptr<SqlConnection> Take();
  void Give(std::unique_ptr<SqlConnection> connection);

  const std::string database_;
  std::mutex mutex_;
  std::vector<std::unique_ptr<SqlConnection>> idle_;
};
