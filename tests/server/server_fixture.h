// The real die-zepo-server on 127.0.0.1, on a fresh SQLite file or on a
// PostgreSQL server of its own that the test starts in a temporary folder,
// and what the tests send it.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "server/child_process.h"

namespace server_test {

enum class Backend { kSqlite, kPostgres };
const char* BackendName(Backend backend);

// A PostgreSQL server for one test program, reached through a Unix socket in
// its folder only.
class PostgresInstance {
 public:
  PostgresInstance() = default;
  PostgresInstance(const PostgresInstance&) = delete;
  PostgresInstance& operator=(const PostgresInstance&) = delete;
  ~PostgresInstance();
  // initdb, pg_ctl start; false with the reason in error.
  bool Start(std::string& error);
  // A fresh database on it, named prefix and a number, as a connection URL.
  std::string NewDatabase(const std::string& prefix);

 private:
  std::filesystem::path folder_;
  std::string bin_;
  bool started_ = false;
  int databases_ = 0;
};

// The PostgreSQL of the test program, started at its first use and stopped
// when the program ends; a failure to start fails the test that asked.
PostgresInstance& SharedPostgres();

// A folder of its own for each test; removed when the test program ends
// with every test passed.
std::filesystem::path TestFolder();

// An empty rides database for the test: a new PostgreSQL database named
// after name, or name.sqlite in the test's folder.
std::string FreshDatabase(Backend backend, const std::string& name);

class TestServer {
 public:
  // database: a file path or a postgresql:// URL.
  TestServer(std::string database, std::vector<std::string> options = {});
  ~TestServer();
  // Starts the server and waits until it listens; false when it does not.
  bool Start();
  void Kill();  // SIGKILL
  int Stop();   // SIGTERM; the exit code, -1 when a signal ended it
  int port() const { return port_; }
  int pid() const { return process_ ? process_->pid() : -1; }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::string log() const;

 private:
  std::string database_;
  std::vector<std::string> options_;
  std::filesystem::path log_;
  std::unique_ptr<ChildProcess> process_;
  int port_ = 0;
};

struct Answer {
  int status = 0;  // 0 when the server did not answer
  nlohmann::json body;
};

Answer Post(int port, const std::string& path, const std::string& body);
Answer Get(int port, const std::string& path);
// How long a submitted ride may take to be decided, and how often it is asked for.
constexpr std::chrono::seconds kVerdictWait{180};
constexpr std::chrono::milliseconds kPollStep{50};

// The answer of GET /api/rides/ID once the ride submitted is decided (the
// submission's own answer when it was not 202).
Answer AwaitVerdict(int port, const Answer& submitted);
// "Rider A", "Rider B", ...: the name of the index'th of riders at once.
std::string RiderName(int index);
// Posts the ride and waits for its verdict.
Answer SubmitRide(int port, const std::string& name, const std::string& recording);

// Runs `die-zepo-server --database DATABASE WORDS...` (admin, backup,
// restore) to its end; its exit code, what it printed in output.
int ServerCommand(const std::string& database, const std::vector<std::string>& words,
                  std::string& output);

std::string ShippedPerfectRide();
// The recording with the build line of the server on port in place of the
// one it has (or after its first line when it has none).
std::string WithServersBuild(int port, const std::string& recording);
std::string WithBuildLine(const std::string& recording, const std::string& buildLine);

}  // namespace server_test
