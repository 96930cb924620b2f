// die-zepo --submit URL: the game played headless sends its session to the
// real server, which lists it under the name typed in the game.
#include <gtest/gtest.h>

#include "e2e/game_run.h"
#include "host/core/input_recording.h"
#include "server/ride_recordings.h"
#include "server/server_fixture.h"

namespace server_test {
namespace {

// Frames the session runs past the perfect ride's last event.
constexpr uint64_t kFramesAfterTheRide = 50;

// Eight entries of 170 points: the perfect ride enters no place.
std::string FullHighscoreFile() {
  std::string file;
  for (int entry = 0; entry < 8; ++entry) {
    std::string name = "Meister";
    name.resize(21, '\0');
    // An entry is 21 bytes of name, filled up with zeros, and the points in two bytes, low byte
    // first: aa 00 is 170. That makes 23 bytes, 184 for the eight. The length 2 is given because
    // the string would otherwise end before the zero byte.
    file += name + std::string("\xaa\x00", 2);
  }
  return file;
}

std::string Hex(const std::string& bytes) {
  std::string hex;
  // Unsigned, so that a byte such as aa shifts to 10 and not to a negative index.
  for (unsigned char c : bytes) {
    const char* digits = "0123456789abcdef";
    hex += digits[c >> 4];
    hex += digits[c & 15];
  }
  return hex;
}

TEST(NativeSubmit, ThePlayedSessionIsReplayedAndListed) {
  TestServer server((TestFolder() / "rides.sqlite").string());
  ASSERT_TRUE(server.Start()) << server.log();
  e2e::GameRunOptions options;
  options.input = ShippedPerfectRide();  // played as the input script of a new session
  // The session must outlast the last key event, or the ride would end before its name is typed in
  // full.
  options.frames = LastEventFrame(options.input) + kFramesAfterTheRide;
  options.hostOptions = {"--submit", server.url()};
  const e2e::GameRun run = e2e::RunGame(options);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const int score = AutopilotsScore(options.input);
  ASSERT_GT(score, 0);
  // Guards the tests that use FullHighscoreFile: with 170 points or more the ride could enter that
  // table.
  EXPECT_LT(score, 170) << "the full table below is made of 170s";
  // Place 1 is certain because the server started on a new database.
  EXPECT_NE(run.err.find("lists Autopilot on place 1 with " + std::to_string(score) + " points"),
            std::string::npos)
      << run.err;

  const auto header = ReadRecordingHeader(run.GameFile("last-session.rec"));
  ASSERT_TRUE(header);
  ASSERT_TRUE(header->build) << "the session's recording names its build";
  EXPECT_EQ(ReadRecordedEnd(run.GameFile("last-session.rec")), options.frames)
      << "and its end: the verifier took the end line as the comment it is";
  const nlohmann::json table = Get(server.port(), "/api/table").body["rides"];
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table[0]["name"], "Autopilot");
  EXPECT_EQ(table[0]["score"], score);
}

TEST(NativeSubmit, AFailedSubmissionIsNoSuccess) {
  e2e::GameRunOptions options;
  options.frames = 100;
  // Nothing is expected to listen on this port of the test machine, so the connection fails; a
  // hundred frames are enough, as no ride has to be finished.
  options.hostOptions = {"--submit", "http://127.0.0.1:9"};
  const e2e::GameRun run = e2e::RunGame(options);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("cannot reach the online table"), std::string::npos) << run.err;
}

TEST(SessionTable, TheServerReplaysOnTheHighscoresTheSessionStartedWith) {
  TestServer server((TestFolder() / "rides.sqlite").string());
  ASSERT_TRUE(server.Start()) << server.log();
  const std::string ride = WithServersBuild(server.port(), ShippedPerfectRide());
  // Posts the same recording each time with a different starting table, then waits for the verdict
  // of the replay.
  const auto submit = [&](const std::string& highscores) {
    return AwaitVerdict(
        server.port(),
        Post(server.port(), "/api/rides",
             nlohmann::json{{"recording", ride}, {"highscores", highscores}}.dump()));
  };
  // The order of the three submissions matters. The refused one must not count as a first copy, so
  // the same ride is still accepted on the empty table; after that it is refused on any other
  // table.
  const Answer onAFullTable = submit(Hex(FullHighscoreFile()));
  EXPECT_EQ(onAFullTable.status, 422) << onAFullTable.body;
  EXPECT_NE(onAFullTable.body.value("error", "").find("the ride has no name"), std::string::npos)
      << "the ride enters no place among 170s, so no name was typed: " << onAFullTable.body;
  const Answer onAnEmptyTable = submit("");
  EXPECT_EQ(onAnEmptyTable.status, 200) << onAnEmptyTable.body;
  EXPECT_EQ(onAnEmptyTable.body["name"], "Autopilot");
  // The first 23 bytes are exactly one entry.
  const std::string someTable = Hex(FullHighscoreFile().substr(0, 23));
  const Answer onOneEntry = submit(someTable);
  EXPECT_EQ(onOneEntry.status, 422)
      << "the same ride on another table is a copy: " << onOneEntry.body;
  // A second server with its own database has not seen the ride. Its acceptance there shows that
  // the refusal above was due to the copy and not to the one-entry table.
  TestServer another((TestFolder() / "other-rides.sqlite").string());
  ASSERT_TRUE(another.Start()) << another.log();
  const Answer elsewhere = AwaitVerdict(
      another.port(), Post(another.port(), "/api/rides",
                           nlohmann::json{{"recording", ride}, {"highscores", someTable}}.dump()));
  ASSERT_EQ(elsewhere.status, 200) << elsewhere.body;
  EXPECT_EQ(Get(another.port(), "/api/rides/" + elsewhere.body["id"].dump()).body["highscores"],
            someTable)
      << "a watcher replays the ride on the table it was played on";
  EXPECT_EQ(submit("abc").status, 422) << "half a byte";
  // Two digits make a byte, so this is 185 bytes, one more than the 184 of eight entries.
  EXPECT_EQ(submit(std::string(2 * 185, '0')).status, 422) << "longer than the game's table";
}

}  // namespace
}  // namespace server_test
