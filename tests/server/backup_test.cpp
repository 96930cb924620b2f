// Backups of a live SQLite table: taken during a burst of submissions, the
// backup restores to a table that holds every ride answered before the backup
// began; a damaged backup is refused and leaves the table alone; PostgreSQL
// is sent to pg_dump.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

#include "server/ride_recordings.h"
#include "server/server_fixture.h"
#include "support/file_bytes.h"

namespace server_test {
namespace {

// Starts the server on an SQLite file in the test folder and runs the backup and restore commands
// on that same file. The first test backs up while riders are still submitting, then kills the
// server, restores and starts it again to see which rides are listed. The second feeds damaged
// files to restore and expects the old table back. The last needs no server, as the command itself
// must name PostgreSQL's tool.
constexpr int kSubmissions = 12;
// With three of twelve rides answered the backup has something to keep, and nine are left to
// arrive while it runs.
constexpr int kAnsweredBeforeTheBackup = 3;

std::set<int64_t> ListedIds(int port) {
  std::set<int64_t> ids;
  // The limit of 100 is above the number of rides sent here, so none is cut off the list.
  const Answer table = Get(port, "/api/table?limit=100");
  for (const auto& row : table.body["rides"]) {
    ids.insert(row["id"].get<int64_t>());
  }
  return ids;
}

TEST(Backup, DuringABurstHoldsEveryRideAnsweredBeforeIt) {
  const std::string database = (TestFolder() / "live.sqlite").string();
  const std::string backup = (TestFolder() / "backup.sqlite").string();
  TestServer server(database, {"--per-minute", "1000", "--workers", "2"});
  ASSERT_TRUE(server.Start()) << server.log();
  const std::string ride = WithServersBuild(server.port(), ShippedPerfectRide());

  std::mutex mutex;
  std::set<int64_t> answered;
  std::vector<std::thread> riders;
  for (int i = 0; i < kSubmissions; ++i) {
    // i is captured by value because the loop changes it while the thread runs; the rest outlives
    // the threads, which are joined below.
    riders.emplace_back([&, i] {
      // Moving a key event by a different amount, 100, 125 and so on to 375, makes twelve
      // different rides.
      const Answer answer =
          SubmitRide(server.port(), RiderName(i), MoveKeyEvent(ride, 100 + 25 * i, 6));
      // Locked after the answer has come, so the submissions themselves overlap.
      std::lock_guard<std::mutex> lock(mutex);
      if (answer.status == 200) answered.insert(answer.body["id"].get<int64_t>());
    });
  }
  std::set<int64_t> answeredBefore;
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      if (answered.size() >= static_cast<size_t>(kAnsweredBeforeTheBackup)) {
        // Copied under the lock before the backup starts: these rides must be in it, while later
        // ones may or may not be.
        answeredBefore = answered;
        break;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::string output;
  ASSERT_EQ(ServerCommand(database, {"backup", backup}, output), 0) << output;
  for (std::thread& rider : riders) rider.join();
  // Holds only if more rides were answered after the copy was taken.
  ASSERT_LT(answeredBefore.size(), answered.size()) << "the backup came too late to test";
  // SQLite's write-ahead log lies beside its database as "-wal"; a backup that needed one would be
  // incomplete when copied alone.
  EXPECT_FALSE(std::filesystem::exists(backup + "-wal")) << "the backup is one file";

  server.Kill();
  ASSERT_EQ(ServerCommand(database, {"restore", backup}, output), 0) << output;
  ASSERT_TRUE(server.Start()) << server.log();
  const std::set<int64_t> restored = ListedIds(server.port());
  for (int64_t id : answeredBefore) EXPECT_EQ(restored.count(id), 1u) << "lost: ride " << id;
  // A restore that did nothing would leave all the answered rides listed and pass the loop above.
  EXPECT_LT(restored.size(), answered.size()) << "the table is the backup's, not the one before";
}

TEST(Backup, ADamagedBackupIsRefusedAndTheTableStays) {
  const std::string database = (TestFolder() / "table.sqlite").string();
  TestServer server(database);
  ASSERT_TRUE(server.Start()) << server.log();
  ASSERT_EQ(SubmitRide(server.port(), "Anna", WithServersBuild(server.port(), ShippedPerfectRide()))
                .status,
            200);
  server.Kill();
  const std::string good = (TestFolder() / "good.sqlite").string();
  std::string output;
  ASSERT_EQ(ServerCommand(database, {"backup", good}, output), 0) << output;
  std::string bytes = testing_files::ReadWholeFile(good);
  // SQLite's file header is 100 bytes long. The scrambled file keeps it whole, so the damage shows
  // only in what follows.
  const struct {
    const char* name;
    std::string content;
  } damaged[] = {
      {"empty.sqlite", ""},
      {"text.sqlite", "no database at all\n"},
      {"cut.sqlite", bytes.substr(0, bytes.size() / 2)},
      {"scrambled.sqlite", bytes.substr(0, 100) + std::string(bytes.size() - 100, '\x5a')},
  };
  for (const auto& file : damaged) {
    const std::string path = (TestFolder() / file.name).string();
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // command reads it.
    std::ofstream(path, std::ios::binary) << file.content;
    EXPECT_EQ(ServerCommand(database, {"restore", path}, output), 1) << file.name;
    EXPECT_NE(output.find("cannot"), std::string::npos) << output;
  }
  EXPECT_EQ(ServerCommand(database, {"backup", (TestFolder() / "no-folder" / "b.sqlite").string()},
                          output),
            1);
  EXPECT_NE(output.find("cannot write"), std::string::npos) << output;
  ASSERT_TRUE(server.Start()) << server.log();
  EXPECT_EQ(ListedIds(server.port()).size(), 1u) << "the table is as it was";
}

TEST(Backup, OfPostgresIsPgDumpsWork) {
  std::string output;
  EXPECT_EQ(ServerCommand("postgresql://zepo@/rides", {"backup", "b.sqlite"}, output), 1);
  EXPECT_NE(output.find("pg_dump"), std::string::npos) << output;
  EXPECT_EQ(ServerCommand("postgresql://zepo@/rides", {"restore", "b.sqlite"}, output), 1);
  EXPECT_NE(output.find("pg_restore"), std::string::npos) << output;
}

}  // namespace
}  // namespace server_test
