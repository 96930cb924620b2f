#include "server/server_fixture.h"

#include <csignal>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "e2e/game_run.h"

namespace fs = std::filesystem;

namespace server_test {

namespace {

constexpr auto kStartWait = std::chrono::seconds(20);
// PostgreSQL's initdb and server refuse to run as root, so its programs are run under this user.
constexpr const char* kPostgresUser = "postgres";
constexpr const char* kBuildLineStart = "# build ";
// A submission is answered after its ride has been verified, so a rider at the end of a long queue
// may wait far longer than a usual HTTP timeout.
constexpr time_t kReadSeconds = 300;

fs::path ProgramsFolder() { return fs::path(ZEPO_BUILD_DIR) / "src" / "server"; }

std::string PostgresBin() {
  std::error_code ignored;
  std::vector<fs::path> found;
  // With the error code a missing folder gives an empty iteration instead of an exception, and the
  // result is then an empty string, which Start reports.
  for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ignored)) {
    if (fs::exists(entry.path() / "bin" / "initdb")) found.push_back(entry.path() / "bin");
  }
  // The paths sort as text, so with 15 and 16 installed the last one, 16, is used.
  std::sort(found.begin(), found.end());
  return found.empty() ? "" : found.back().string();
}

// Removes the folders at exit unless a test failed.
struct FoldersCleaner {
  ~FoldersCleaner() {
    if (::testing::UnitTest::GetInstance()->Passed()) {
      std::error_code ignored;
      fs::remove_all(e2e::detail::RunsFolder().string() + "-server", ignored);
    }
  }
};

// A server that refuses a request closes the connection while the client
// may still be sending: the test program goes on to read the answer.
const bool kPipesIgnored = std::signal(SIGPIPE, SIG_IGN) != SIG_ERR;

// Without a response the status stays 0 and the body null.
Answer Parse(const httplib::Result& result) {
  Answer answer;
  if (!result) return answer;
  answer.status = result->status;
  // The false turns parse exceptions off. A body that is not JSON is then kept as a plain string,
  // so that a failing test can still print it.
  answer.body = nlohmann::json::parse(result->body, nullptr, false);
  if (answer.body.is_discarded()) answer.body = result->body;
  return answer;
}

// Each request gets a client of its own, so rider threads share no connection.
httplib::Client Client(int port) {
  httplib::Client client("127.0.0.1", port);
  client.set_read_timeout(kReadSeconds, 0);
  client.set_write_timeout(kReadSeconds, 0);
  return client;
}

}  // namespace

const char* BackendName(Backend backend) {
  return backend == Backend::kSqlite ? "SQLite" : "PostgreSQL";
}

fs::path TestFolder() {
  static FoldersCleaner cleaner;
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name =
      info != nullptr ? std::string(info->test_suite_name()) + "-" + info->name() : "shared";
  const fs::path folder =
      fs::path(e2e::detail::RunsFolder().string() + "-server") / e2e::detail::SafeName(name);
  fs::create_directories(folder);
  return folder;
}

std::string FreshDatabase(Backend backend, const std::string& name) {
  if (backend == Backend::kPostgres) return SharedPostgres().NewDatabase(name);
  return (TestFolder() / (name + ".sqlite")).string();
}

// The server must stop before its folder goes. Immediate mode skips the orderly shutdown, which is
// no loss because the data is deleted next.
PostgresInstance::~PostgresInstance() {
  if (started_) {
    RunProgram(bin_ + "/pg_ctl", {"-D", (folder_ / "data").string(), "-m", "immediate", "stop"},
               (folder_ / "pg_ctl.log").string(), kPostgresUser);
  }
  std::error_code ignored;
  if (!folder_.empty()) fs::remove_all(folder_, ignored);
}

bool PostgresInstance::Start(std::string& error) {
  bin_ = PostgresBin();
  if (bin_.empty()) {
    error = "no PostgreSQL in /usr/lib/postgresql (scripts/install-deps installs it)";
    return false;
  }
  folder_ = fs::temp_directory_path() / ("zepo-postgres-" + std::to_string(::getpid()));
  fs::remove_all(folder_);
  fs::create_directories(folder_);
  GiveToUser(folder_.string(), kPostgresUser);
  const std::string data = (folder_ / "data").string();
  const std::string log = (folder_ / "setup.log").string();
  if (RunProgram(bin_ + "/initdb",
                 {"-D", data, "-U", "zepo", "--auth=trust", "-E", "UTF8", "--no-sync"}, log,
                 kPostgresUser) != 0) {
    error = "initdb failed: " + testing_files::ReadWholeFile(log);
    return false;
  }
  const std::string serverOptions = "-k " + folder_.string() + " -c listen_addresses=''";
  if (RunProgram(
          bin_ + "/pg_ctl",
          {"-D", data, "-l", (folder_ / "server.log").string(), "-w", "-o", serverOptions, "start"},
          log, kPostgresUser) != 0) {
    error = "pg_ctl start failed: " + testing_files::ReadWholeFile(log) +
            testing_files::ReadWholeFile(folder_ / "server.log");
    return false;
  }
  started_ = true;
  return true;
}

std::string PostgresInstance::NewDatabase(const std::string& prefix) {
  const std::string log = (folder_ / "setup.log").string();
  const std::string name = prefix + std::to_string(++databases_);
  EXPECT_EQ(RunProgram(bin_ + "/createdb", {"-h", folder_.string(), "-U", "zepo", name}, log,
                       kPostgresUser),
            0)
      << testing_files::ReadWholeFile(log);
  return "postgresql://zepo@/" + name + "?host=" + folder_.string();
}

TestServer::TestServer(std::string database, std::vector<std::string> options)
    : database_(std::move(database)), options_(std::move(options)) {}

TestServer::~TestServer() = default;

bool TestServer::Start() {
  static int starts = 0;
  // Each start writes a new log. After a restart the search below therefore cannot find the line,
  // and the old port, of the server before.
  log_ = TestFolder() / ("server-" + std::to_string(++starts) + ".log");
  // Port 0 lets the system choose a free port, so the port can differ after a restart and callers
  // must ask port() again.
  std::vector<std::string> arguments = {"--port", "0", "--database", database_};
  arguments.insert(arguments.end(), options_.begin(), options_.end());
  process_ = std::make_unique<ChildProcess>((ProgramsFolder() / "die-zepo-server").string(),
                                            arguments, log_.string());
  // The slash after the digits matters: the log is read while it is being written, and without it
  // half a port number could match.
  const std::regex listening(R"(listening on http://127\.0\.0\.1:(\d+)/)");
  const auto deadline = std::chrono::steady_clock::now() + kStartWait;
  while (std::chrono::steady_clock::now() < deadline) {
    std::smatch match;
    const std::string text = log();
    if (std::regex_search(text, match, listening)) {
      port_ = std::stoi(match[1]);
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

void TestServer::Kill() {
  if (process_) process_->Kill();
}

int TestServer::Stop() { return process_ ? process_->Stop() : -1; }

std::string TestServer::log() const { return testing_files::ReadWholeFile(log_); }

int ServerCommand(const std::string& database, const std::vector<std::string>& words,
                  std::string& output) {
  static int commands = 0;
  const fs::path log = TestFolder() / ("command-" + std::to_string(++commands) + ".log");
  std::vector<std::string> arguments = {"--database", database};
  arguments.insert(arguments.end(), words.begin(), words.end());
  const int code =
      RunProgram((ProgramsFolder() / "die-zepo-server").string(), arguments, log.string());
  output = testing_files::ReadWholeFile(log);
  return code;
}

Answer Post(int port, const std::string& path, const std::string& body) {
  return Parse(Client(port).Post(path, body, "application/json"));
}

Answer Get(int port, const std::string& path) { return Parse(Client(port).Get(path)); }

Answer AwaitVerdict(int port, const Answer& submitted) {
  if (submitted.status != 202) return submitted;
  const std::string path = "/api/rides/" + submitted.body["id"].dump();
  const auto deadline = std::chrono::steady_clock::now() + kVerdictWait;
  Answer answer = submitted;
  while (answer.status == 202 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(kPollStep);
    answer = Get(port, path);
  }
  return answer;
}

std::string RiderName(int index) {
  return "Rider " + std::string(1, static_cast<char>('A' + index));
}

Answer SubmitRide(int port, const std::string& name, const std::string& recording) {
  return AwaitVerdict(port, Post(port, "/api/rides",
                                 nlohmann::json{{"name", name}, {"recording", recording}}.dump()));
}

std::string ShippedPerfectRide() {
  return testing_files::ReadWholeFile(fs::path(ZEPO_SOURCE_DIR) / "assets" / "replays" /
                                      "perfect-ride.rec");
}

// The recording needs a first line ended by a newline. For "head\n# build old\nrest\n" firstEnd is
// 5 and rest is 17, so the old line is left out; without a build line rest stays 5 and nothing is
// lost.
std::string WithBuildLine(const std::string& recording, const std::string& buildLine) {
  const size_t firstEnd = recording.find('\n') + 1;
  size_t rest = firstEnd;
  if (recording.compare(firstEnd, std::string(kBuildLineStart).size(), kBuildLineStart) == 0) {
    rest = recording.find('\n', firstEnd) + 1;
  }
  return recording.substr(0, firstEnd) + buildLine + "\n" + recording.substr(rest);
}

// The server must be running: with no answer the body is null, and value() throws on anything but
// an object.
std::string WithServersBuild(int port, const std::string& recording) {
  const Answer build = Get(port, "/api/build");
  return WithBuildLine(recording, std::string(kBuildLineStart) +
                                      build.body.value("version", std::string()) + " data " +
                                      build.body.value("data", std::string()));
}

PostgresInstance& SharedPostgres() {
  static PostgresInstance postgres;
  static std::string error;
  // A static is initialised once, so a failed start is not tried again and each later caller fails
  // with the same error.
  static const bool started = postgres.Start(error);
  EXPECT_TRUE(started) << error;
  return postgres;
}

}  // namespace server_test
