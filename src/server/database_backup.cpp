/*
 * Copies a whole SQLite database through the online backup interface in both directions:
 * BackUpSqlite from the live file to a partial one that is checked and then renamed, RestoreSqlite
 * from a checked backup into the live file. Both rely on CopyPages and CheckRidesDatabase, and
 * failures travel as texts, with "" for success. Database closes its handle when it goes out of
 * scope; the explicit Close calls are there to learn whether closing worked.
 */
#include "server/database_backup.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr int kBusyWaitMilliseconds = 30000;
constexpr auto kBusyRetry = std::chrono::milliseconds(50);
// 600 pauses of 50 ms make 30 seconds of sleep, on top of what the steps themselves wait.
constexpr int kMostBusyRetries = 600;

class Database {
 public:
  Database(const std::string& path, int flags) {
    opened_ = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) == SQLITE_OK;
    if (opened_) sqlite3_busy_timeout(db_, kBusyWaitMilliseconds);
  }
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  ~Database() { Close(); }
  bool opened() const { return opened_; }
  sqlite3* handle() const { return db_; }
  std::string error() const { return db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory"; }
  bool Run(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  // The first column of the first row of a query, "" when it fails.
  std::string Ask(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    std::string answer;
    if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0) != nullptr) {
      answer = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    // The answer is copied before this, as finalizing frees the column text; after a failed
    // prepare the statement is null and the call does nothing.
    sqlite3_finalize(statement);
    return answer;
  }
  bool Close() {
    const bool closed = db_ == nullptr || sqlite3_close(db_) == SQLITE_OK;
    db_ = nullptr;
    return closed;
  }

 private:
  sqlite3* db_ = nullptr;
  bool opened_ = false;
};

// Every page of from into to, in one read transaction of from and one write
// transaction of to.
std::string CopyPages(Database& from, Database& to) {
  sqlite3_backup* backup = sqlite3_backup_init(to.handle(), "main", from.handle(), "main");
  if (backup == nullptr) return to.error();
  int step = SQLITE_OK;
  for (int retry = 0; retry < kMostBusyRetries; ++retry) {
    // -1 copies the remaining pages in one call; smaller steps would release the read lock in
    // between and let writers change the source.
    step = sqlite3_backup_step(backup, -1);
    if (step != SQLITE_BUSY && step != SQLITE_LOCKED) break;
    std::this_thread::sleep_for(kBusyRetry);
  }
  // Needed after a failed step too: it releases the backup object and leaves the error with the
  // destination, where to.error() reads it.
  const int finished = sqlite3_backup_finish(backup);
  if (step != SQLITE_DONE || finished != SQLITE_OK) return to.error();
  return "";
}

// "" when the file is an undamaged rides database.
std::string CheckRidesDatabase(Database& database) {
  if (database.Ask("PRAGMA quick_check") != "ok") return "it is damaged or no SQLite database";
  // COUNT gives "0" for an empty rides table, which passes, while MAX over an empty
  // schema_migrations is NULL, comes back as "" and fails.
  if (database.Ask("SELECT COUNT(*) FROM rides").empty() ||
      database.Ask("SELECT MAX(version) FROM schema_migrations").empty()) {
    return "it holds no rides table";
  }
  return "";
}

}  // namespace

std::string BackUpSqlite(const std::string& database, const std::string& backupFile) {
  // Opened without the create flag, so a wrong path is an error and not a new, empty database.
  Database live(database, SQLITE_OPEN_READWRITE);
  if (!live.opened()) return "cannot open the database " + database + ": " + live.error();
  const std::string partial = backupFile + ".partial";
  std::error_code ignored;
  fs::remove(partial, ignored);
  std::string error;
  {
    Database copy(partial, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (!copy.opened()) return "cannot write " + partial + ": " + copy.error();
    error = CopyPages(live, copy);
    // The copy as one file of its own, without a write-ahead log beside it.
    if (error.empty() && !copy.Run("PRAGMA journal_mode=DELETE")) error = copy.error();
    if (error.empty()) error = CheckRidesDatabase(copy);
    // The copy is closed before the rename below moves its file; an earlier error keeps its text.
    if (!copy.Close() && error.empty()) error = "cannot close " + partial;
  }
  if (error.empty()) {
    fs::rename(partial, backupFile, ignored);
    if (ignored)
      error = "cannot rename " + partial + " to " + backupFile + ": " + ignored.message();
  }
  if (!error.empty()) {
    fs::remove(partial, ignored);
    return "the backup failed: " + error;
  }
  return "";
}

std::string RestoreSqlite(const std::string& backupFile, const std::string& database) {
  Database backup(backupFile, SQLITE_OPEN_READONLY);
  if (!backup.opened()) return "cannot open the backup " + backupFile + ": " + backup.error();
  // Checked before the live database is opened, so an unfit backup leaves that one untouched.
  const std::string unfit = CheckRidesDatabase(backup);
  if (!unfit.empty()) return backupFile + " cannot be restored: " + unfit;
  Database live(database, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  if (!live.opened()) return "cannot open the database " + database + ": " + live.error();
  const std::string error = CopyPages(backup, live);
  if (!error.empty()) return "the restore failed: " + error;
  return live.Close() ? "" : "cannot close " + database;
}
