// The real server on 127.0.0.1 as an attacker tries it: hostile requests get
// their answer while its memory stays bounded, slow clients stop no one, one
// address's burst does not delay another's ride, and faults of the server's
// own (a verifier killed from outside, a full temporary folder) end in the
// ride's true verdict.
#include <dirent.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <thread>

#include "e2e/game_run.h"
#include "server/raw_http.h"
#include "server/ride_recordings.h"
#include "server/server_fixture.h"

namespace server_test {
namespace {

constexpr size_t kLargestRequest = 4u << 20;
// What the server may hold at its peak after the table of hostile requests,
// two dozen of them 4 MiB large at once among them: a few times what they
// sent, far from the gigabytes one such body once cost.
constexpr uint64_t kPeakMemoryBound = 256ull << 20;
constexpr int kBodiesAtOnce = 24;

// 4 MiB of "[{},{},...]": compact, and once costly to parse.
std::string EmptyObjects(size_t bytes) {
  std::string text = "[";
  while (text.size() + 4 < bytes) text += "{},";
  return text + "{}]";
}

std::string Chunked(const std::string& path, size_t bytes) {
  std::string request = "POST " + path +
                        " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n"
                        "Transfer-Encoding: chunked\r\n\r\n";
  const std::string chunk(64 << 10, 'a');
  char size[16];
  std::snprintf(size, sizeof size, "%zx\r\n", chunk.size());
  for (size_t sent = 0; sent < bytes; sent += chunk.size()) request += size + chunk + "\r\n";
  return request + "0\r\n\r\n";
}

std::string Submission(const std::string& recording) {
  return nlohmann::json{{"recording", recording}}.dump();
}

// A recording that idles on the title for most of the half hour the server
// replays: slow to verify, and ends no ride.
std::string SlowRide(const std::string& ride) {
  return FirstLines(ride, 2) + "80000 key down space\n80001 key up space\n";
}

class ServerUnderAttack : public ::testing::TestWithParam<Backend> {};

TEST_P(ServerUnderAttack, HostileRequestsGetTheirAnswerAndMemoryStaysBounded) {
  TestServer server(FreshDatabase(GetParam(), "hostile"), {"--per-minute", "1000"});
  ASSERT_TRUE(server.Start()) << server.log();
  const int port = server.port();
  const std::string ride = WithServersBuild(port, ShippedPerfectRide());
  struct Hostile {
    const char* what;
    std::string request;
    int status;
  };
  const std::string getTable = "GET /api/table HTTP/1.1\r\nHost: x\r\nConnection: close\r\n";
  const Hostile cases[] = {
      {"4 MiB of empty objects", PostRequest("/api/rides", EmptyObjects(kLargestRequest - 64)),
       400},
      {"empty objects inside a submission",
       PostRequest("/api/rides", "{\"recording\": \"x\", \"more\": " + EmptyObjects(1 << 20) + "}"),
       400},
      {"nested a million deep", PostRequest("/api/rides", std::string(1 << 20, '[')), 400},
      {"a chunked body past the limit", Chunked("/api/rides", 8u << 20), 413},
      {"a length past the limit, body never sent",
       "POST /api/rides HTTP/1.1\r\nHost: x\r\nContent-Length: 500000000\r\n\r\n", 413},
      {"a chunk size past the limit",
       "POST /api/rides HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\nfffffffff\r\n",
       413},
      {"64 MiB of one header", getTable + "X-Junk: " + std::string(64u << 20, 'a') + "\r\n\r\n",
       431},
      {"ten thousand header fields",
       [&] {
         std::string many = getTable;
         for (int i = 0; i < 10000; ++i) many += "X-" + std::to_string(i) + ": 1\r\n";
         return many + "\r\n";
       }(),
       431},
      {"not HTTP", std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03\r\n\r\n"), 400},
      {"a NUL escaped in the path", "GET /api/table%00 HTTP/1.1\r\nHost: x\r\n\r\n", 400},
      {"a method the route lacks", "DELETE /api/table HTTP/1.1\r\nHost: x\r\n\r\n", 405},
      {"a body to a route that takes none",
       PostRequest("/api/table", std::string(kLargestRequest - 64, 'x')), 405},
      {"a ride as a form",
       PostRequest("/api/rides", Submission(ride), "application/x-www-form-urlencoded"), 202},
      {"a ride as text",
       PostRequest("/api/rides", Submission(MoveKeyEvent(ride, 300, 4)), "text/plain"), 202},
  };
  for (const Hostile& hostile : cases) {
    const RawAnswer answer = Exchange(port, hostile.request);
    EXPECT_EQ(answer.status, hostile.status) << hostile.what << ": " << answer.body;
  }

  std::vector<std::thread> senders;
  std::atomic<int> refused{0};
  const std::string costly = PostRequest("/api/rides", EmptyObjects(kLargestRequest - 64));
  for (int i = 0; i < kBodiesAtOnce; ++i) {
    senders.emplace_back([&] {
      if (Exchange(port, costly).status == 400) ++refused;
    });
  }
  for (std::thread& sender : senders) sender.join();
  EXPECT_EQ(refused, kBodiesAtOnce);
  const uint64_t peak = PeakMemory(server.pid());
  EXPECT_GT(peak, 0u);
  EXPECT_LT(peak, kPeakMemoryBound) << "peak " << (peak >> 20) << " MiB";
  std::printf("server's peak memory after the hostile requests: %llu MiB\n",
              static_cast<unsigned long long>(peak >> 20));
  EXPECT_EQ(Get(port, "/api/table").status, 200) << "the server goes on";
}

TEST_P(ServerUnderAttack, AnAddressOverItsLimitIsAnsweredBeforeItsBody) {
  TestServer server(FreshDatabase(GetParam(), "limit"), {"--per-minute", "2"});
  ASSERT_TRUE(server.Start()) << server.log();
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Exchange(server.port(), PostRequest("/api/rides", "{}"), "127.0.0.3").status, 400);
  }
  RawConnection connection(server.port(), "127.0.0.3");
  ASSERT_TRUE(connection.connected());
  connection.Send("POST /api/rides HTTP/1.1\r\nHost: x\r\nContent-Length: 4000000\r\n\r\n");
  const std::string answer = connection.ReadAll(std::chrono::seconds(10));
  EXPECT_EQ(answer.rfind("HTTP/1.1 429", 0), 0u)
      << "answered with none of the body sent: " << answer;
  EXPECT_EQ(Exchange(server.port(), PostRequest("/api/rides", "{}"), "127.0.0.4").status, 400)
      << "another address is not limited";
}

TEST_P(ServerUnderAttack, OneAddresssBurstDoesNotDelayAnothersRide) {
  constexpr int kBurst = 8;
  TestServer server(FreshDatabase(GetParam(), "fair"), {"--per-minute", "1000", "--workers", "1"});
  ASSERT_TRUE(server.Start()) << server.log();
  const std::string ride = WithServersBuild(server.port(), ShippedPerfectRide());
  std::vector<std::string> burst;
  for (int i = 0; i < kBurst; ++i) {
    const RawAnswer answer =
        Exchange(server.port(), PostRequest("/api/rides", Submission(SlowRide(ride))), "127.0.0.2");
    ASSERT_EQ(answer.status, 202) << "answered at once: " << answer.body;
    burst.push_back(nlohmann::json::parse(answer.body)["id"].dump());
  }
  const Answer single = SubmitRide(server.port(), "", ride);
  ASSERT_EQ(single.status, 200) << single.body;
  int decided = 0;
  for (const std::string& id : burst)
    decided += Get(server.port(), "/api/rides/" + id).status != 202;
  EXPECT_LE(decided, 2) << "the other address's ride came after at most the burst's first two";
  for (const std::string& id : burst) {
    const Answer verdict = AwaitVerdict(server.port(), Get(server.port(), "/api/rides/" + id));
    EXPECT_EQ(verdict.status, 422) << verdict.body;
  }
}

// The die-zepo-verify processes the server at pid runs now.
std::vector<int> VerifiersOf(int pid) {
  std::vector<int> verifiers;
  DIR* processes = opendir("/proc");
  if (processes == nullptr) return verifiers;
  while (dirent* entry = readdir(processes)) {
    const int child = std::atoi(entry->d_name);
    if (child <= 0) continue;
    std::ifstream stat("/proc/" + std::to_string(child) + "/stat");
    std::string line;
    std::getline(stat, line);
    const size_t nameEnd = line.rfind(')');
    if (nameEnd == std::string::npos || line.find("(die-zepo-verif") == std::string::npos) continue;
    char state = 0;
    int parent = 0;
    if (std::sscanf(line.c_str() + nameEnd + 1, " %c %d", &state, &parent) == 2 && parent == pid &&
        state != 'Z') {
      verifiers.push_back(child);
    }
  }
  closedir(processes);
  return verifiers;
}

int AwaitVerifier(int serverPid) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    const auto verifiers = VerifiersOf(serverPid);
    if (!verifiers.empty()) return verifiers.front();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return -1;
}

// What the descriptors of process pid above standard input, output and
// error lead to that a verifier must never have inherited: a socket of the
// server's (a client's or the one it listens on) or the rides database.
std::vector<std::string> InheritedDescriptorsOf(int pid, const std::string& database) {
  std::vector<std::string> inherited;
  const std::string folderName = "/proc/" + std::to_string(pid) + "/fd";
  DIR* folder = opendir(folderName.c_str());
  if (folder == nullptr) return inherited;
  while (dirent* entry = readdir(folder)) {
    if (entry->d_name[0] == '.' || std::atoi(entry->d_name) <= 2) continue;
    std::error_code error;
    const std::string target =
        std::filesystem::read_symlink(folderName + "/" + entry->d_name, error).string();
    if (target.rfind("socket:", 0) == 0 ||
        (!database.empty() && target.find(database) != std::string::npos)) {
      inherited.push_back(std::string(entry->d_name) + " -> " + target);
    }
  }
  closedir(folder);
  return inherited;
}

bool Gone(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return true;
  const size_t nameEnd = line.rfind(')');
  return nameEnd != std::string::npos && line.compare(nameEnd + 2, 1, "Z") == 0;
}

TEST_P(ServerUnderAttack, AVerifierKilledFromOutsideIsRetriedToTheRidesTrueVerdict) {
  const std::string database = FreshDatabase(GetParam(), "killed");
  TestServer server(database, {"--workers", "1"});
  ASSERT_TRUE(server.Start()) << server.log();
  const std::string ride = WithServersBuild(server.port(), ShippedPerfectRide());
  const Answer submitted = Post(server.port(), "/api/rides", Submission(SlowRide(ride)));
  ASSERT_EQ(submitted.status, 202);
  const int verifier = AwaitVerifier(server.pid());
  ASSERT_GT(verifier, 0) << server.log();
  const std::vector<std::string> inherited =
      InheritedDescriptorsOf(verifier, GetParam() == Backend::kSqlite ? database : "");
  EXPECT_TRUE(inherited.empty())
      << "a verifier holds none of the server's sockets or its database: "
      << testing::PrintToString(inherited);
  kill(verifier, SIGKILL);
  const Answer verdict = AwaitVerdict(server.port(), submitted);
  EXPECT_EQ(verdict.status, 422) << verdict.body;
  EXPECT_NE(verdict.body.value("error", "").find("ends no ride"), std::string::npos)
      << "the ride's own verdict, not the kill's: " << verdict.body;
  EXPECT_NE(server.log().find("goes back to the queue"), std::string::npos) << server.log();

  const Answer good = Post(server.port(), "/api/rides", Submission(ride));
  const int second = AwaitVerifier(server.pid());
  ASSERT_GT(second, 0);
  kill(second, SIGKILL);
  const Answer listed = AwaitVerdict(server.port(), good);
  ASSERT_EQ(listed.status, 200) << listed.body;
  EXPECT_EQ(listed.body["score"], AutopilotsScore(ride));
}

TEST_P(ServerUnderAttack, VerifiersEndWithTheirServer) {
  TestServer server(FreshDatabase(GetParam(), "orphans"), {"--workers", "1"});
  ASSERT_TRUE(server.Start()) << server.log();
  const std::string ride = WithServersBuild(server.port(), ShippedPerfectRide());
  ASSERT_EQ(Post(server.port(), "/api/rides", Submission(SlowRide(ride))).status, 202);
  const int verifier = AwaitVerifier(server.pid());
  ASSERT_GT(verifier, 0) << server.log();
  server.Kill();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!Gone(verifier) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(Gone(verifier)) << "no verifier is orphaned";
}

// A small file system of its own for the server's temporary files, which the
// test fills up; "" when this machine lets the test mount none.
class SmallTemporaryFolder {
 public:
  SmallTemporaryFolder() : path_(TestFolder() / "small-tmp") {
    std::filesystem::create_directories(path_);
    mounted_ = mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=2m") == 0;
  }
  ~SmallTemporaryFolder() {
    if (mounted_) umount(path_.c_str());
  }
  bool mounted() const { return mounted_; }
  std::string path() const { return path_.string(); }
  void Fill() {
    std::ofstream filler(path_ / "filler", std::ios::binary);
    const std::string block(64 << 10, 'x');
    while (filler.write(block.data(), block.size())) {
    }
  }
  void Empty() { std::filesystem::remove(path_ / "filler"); }

 private:
  std::filesystem::path path_;
  bool mounted_ = false;
};

TEST_P(ServerUnderAttack, AFullTemporaryFolderDelaysTheRideButDecidesNothing) {
  SmallTemporaryFolder temporary;
  if (!temporary.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
  const std::string database = FreshDatabase(GetParam(), "full");
  // The verifiers' folder fills up; SQLite keeps its own temporary files
  // elsewhere.
  setenv("TMPDIR", temporary.path().c_str(), 1);
  setenv("SQLITE_TMPDIR", TestFolder().c_str(), 1);
  TestServer server(database, {"--workers", "1"});
  const bool started = server.Start();
  unsetenv("TMPDIR");
  unsetenv("SQLITE_TMPDIR");
  ASSERT_TRUE(started) << server.log();
  const std::string ride = WithServersBuild(server.port(), ShippedPerfectRide());
  temporary.Fill();
  const Answer submitted = Post(server.port(), "/api/rides", Submission(ride));
  ASSERT_EQ(submitted.status, 202) << submitted.body;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (server.log().find("goes back to the queue") == std::string::npos &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(Get(server.port(), "/api/rides/" + submitted.body["id"].dump()).status, 202)
      << server.log();
  temporary.Empty();
  const Answer listed = AwaitVerdict(server.port(), submitted);
  ASSERT_EQ(listed.status, 200) << listed.body << server.log();
  EXPECT_EQ(listed.body["score"], AutopilotsScore(ride));
}

INSTANTIATE_TEST_SUITE_P(Databases, ServerUnderAttack,
                         ::testing::Values(Backend::kSqlite, Backend::kPostgres),
                         [](const auto& tested) { return std::string(BackendName(tested.param)); });

// Loopback addresses for the test's many clients: 127.0.0.2 and on.
std::string Address(int number) { return "127.0.0." + std::to_string(2 + number); }

// How many of the connections the server has closed, once that is expected
// or after a few seconds.
int ClosedOnceSettled(std::vector<std::unique_ptr<RawConnection>>& connections, int expected) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (;;) {
    int closed = 0;
    for (auto& connection : connections) closed += connection->ClosedByServer();
    if (closed == expected || std::chrono::steady_clock::now() > deadline) return closed;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

TEST(SlowClients, HundredsTricklingStopNoOneElse) {
  constexpr int kTricklers = 300;
  constexpr int kAddresses = 10;
  TestServer server((TestFolder() / "slow.sqlite").string(), {"--request-seconds", "3"});
  ASSERT_TRUE(server.Start()) << server.log();
  std::vector<std::unique_ptr<RawConnection>> tricklers;
  for (int i = 0; i < kTricklers; ++i) {
    tricklers.push_back(std::make_unique<RawConnection>(server.port(), Address(i % kAddresses)));
    ASSERT_TRUE(tricklers.back()->connected()) << i;
    tricklers.back()->Send("POST /api/rides HTTP/1.1\r\nHost: x\r\n");
  }
  std::atomic<bool> trickling{true};
  std::thread trickle([&] {
    while (trickling) {
      for (auto& trickler : tricklers) trickler->Send("X");
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
  });
  httplib::Client client("127.0.0.1", server.port());
  client.set_connection_timeout(1, 0);
  client.set_read_timeout(1, 0);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(6);
  int asked = 0;
  while (std::chrono::steady_clock::now() < end) {
    const auto table = client.Get("/api/table");
    ++asked;
    EXPECT_TRUE(table && table->status == 200) << "asked " << asked << " times";
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  trickling = false;
  trickle.join();
  EXPECT_EQ(ClosedOnceSettled(tricklers, kTricklers), kTricklers)
      << "every request that did not arrive within 3 s was cut off";
}

TEST(SlowClients, ConnectionsAreCappedPerAddressAndIdleOnesGoFirst) {
  constexpr int kPerAddress = 8;
  constexpr int kConnections = 24;
  TestServer server((TestFolder() / "caps.sqlite").string(),
                    {"--per-address", std::to_string(kPerAddress), "--connections",
                     std::to_string(kConnections)});
  ASSERT_TRUE(server.Start()) << server.log();
  std::vector<std::unique_ptr<RawConnection>> first;
  for (int i = 0; i < 2 * kPerAddress; ++i) {
    first.push_back(std::make_unique<RawConnection>(server.port(), Address(0)));
  }
  EXPECT_EQ(ClosedOnceSettled(first, kPerAddress), kPerAddress)
      << "one address holds " << kPerAddress << " at most";

  // Busy connections from other addresses fill the server: the idle ones of
  // the first address are closed for them.
  std::vector<std::unique_ptr<RawConnection>> busy;
  for (int i = 0; i < kConnections - 1; ++i) {
    busy.push_back(std::make_unique<RawConnection>(server.port(), Address(1 + i % 4)));
    busy.back()->Send("GET /api/table HTTP/1.1\r\n");
  }
  EXPECT_EQ(Get(server.port(), "/api/table").status, 200) << "the last place is taken by an answer";
  EXPECT_EQ(ClosedOnceSettled(first, 2 * kPerAddress), 2 * kPerAddress)
      << "the idle connections made room";
  int busyClosed = 0;
  for (auto& connection : busy) busyClosed += connection->ClosedByServer();
  EXPECT_EQ(busyClosed, 0) << "no connection in the middle of a request was closed for another";
}

TEST(WebFolder, ServesOnlyRegularFilesInsideItAndNoDotfiles) {
  const auto page = TestFolder() / "hardened-page";
  std::filesystem::create_directories(page / ".git");
  e2e::detail::WriteWhole(page / "index.html", "<title>Die Zepo</title>\n");
  e2e::detail::WriteWhole(page / ".secret", "key\n");
  e2e::detail::WriteWhole(page / ".git" / "config", "[core]\n");
  e2e::detail::WriteWhole(TestFolder() / "outside.txt", "outside\n");
  std::filesystem::create_symlink(TestFolder() / "outside.txt", page / "outside.txt");
  std::filesystem::create_symlink("/etc/hostname", page / "hostname");
  std::filesystem::create_symlink("index.html", page / "start.html");
  std::filesystem::create_directory_symlink("/etc", page / "etc");
  ASSERT_EQ(mkfifo((page / "pipe.js").c_str(), 0600), 0);
  TestServer server((TestFolder() / "web.sqlite").string(), {"--web", page.string()});
  ASSERT_TRUE(server.Start()) << server.log();
  struct Asked {
    std::string request;
    int status;
  };
  const auto get = [](const std::string& path) {
    return "GET " + path + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
  };
  const Asked cases[] = {
      {get("/"), 200},
      {get("/start.html"), 200},
      {get("/outside.txt"), 404},
      {get("/hostname"), 404},
      {get("/etc/passwd"), 404},
      {get("/.secret"), 404},
      {get("/.git/config"), 404},
      {get("/%2e%2e/web.sqlite"), 404},
      {get("/pipe.js"), 404},
      {get("/index.html%00.txt"), 400},
      {get("/etc%2fpasswd"), 400},
      {get("/index.html%5c"), 400},
      {get("/%zz"), 400},
      {PostRequest("/index.html", "x"), 405},
      {"DELETE /index.html HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", 405},
      {"HEAD /index.html HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", 200},
  };
  for (const Asked& asked : cases) {
    const RawAnswer answer = Exchange(server.port(), asked.request);
    EXPECT_EQ(answer.status, asked.status)
        << asked.request.substr(0, asked.request.find('\r')) << ": " << answer.body;
    if (asked.status != 200) {
      EXPECT_EQ(answer.body.find("outside"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace server_test
