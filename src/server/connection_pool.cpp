/*
 * Lends out the connection given back last, or opens a new one when none is idle.
 */
#include "server/connection_pool.h"

std::unique_ptr<SqlConnection> ConnectionPool::Take() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!idle_.empty()) {
      std::unique_ptr<SqlConnection> connection = std::move(idle_.back());
      idle_.pop_back();
      return connection;
    }
  }
  // The mutex is released by now, so a slow connect does not hold up other threads.
  return OpenSqlConnection(database_);
}

void ConnectionPool::Give(std::unique_ptr<SqlConnection> connection) {
  std::lock_guard<std::mutex> lock(mutex_);
  idle_.push_back(std::move(connection));
}
