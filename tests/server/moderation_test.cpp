// The moderator's commands on a live table, against SQLite and PostgreSQL: a
// hidden ride leaves the table and its recording is no longer served until
// it is shown again; a name ban keeps every matching ride out; wrong
// commands are refused with a message and change nothing.
#include <gtest/gtest.h>

#include "server/ride_recordings.h"
#include "server/server_fixture.h"

namespace server_test {
namespace {

// Runs each test once per backend, on a fresh database with a live server. The moderator's
// commands go to the database through ServerCommand, while the checks ask the running server, so a
// change has to show without a restart. Rides come from one shipped recording: MoveKeyEvent makes
// them differ from each other, and Named puts in the name under which they are listed.
class Moderation : public ::testing::TestWithParam<Backend> {};

std::vector<std::string> ListedNames(int port) {
  std::vector<std::string> names;
  const Answer table = Get(port, "/api/table?limit=100");
  for (const auto& row : table.body["rides"]) {
    names.push_back(row["name"].get<std::string>());
  }
  return names;
}

bool Listed(int port, const std::string& name) {
  const auto names = ListedNames(port);
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The ride with another name typed into the game's table (the typed name is
// the one listed).
std::string Named(const std::string& recording, const std::string& name) {
  const std::string typed = " text Autopilot\n";
  std::string named = recording;
  // Replaces the first match only. The recording must contain the typed line, as replace throws
  // when find returns npos.
  named.replace(named.find(typed), typed.size(), " text " + name + "\n");
  return named;
}

std::string RecordingPath(int64_t id) { return "/api/rides/" + std::to_string(id) + "/recording"; }

TEST_P(Moderation, HidesShowsAndBansOnTheLiveTable) {
  const std::string database = FreshDatabase(GetParam(), "moderation");
  TestServer server(database, {"--per-minute", "1000"});
  ASSERT_TRUE(server.Start()) << server.log();
  const std::string ride = WithServersBuild(server.port(), ShippedPerfectRide());
  // The shifts of 100, 120 and, further down, 140 keep the rides distinct, as the same ride sent
  // twice is refused as a copy.
  const Answer anna = SubmitRide(server.port(), "Anna", Named(MoveKeyEvent(ride, 100, 6), "Anna"));
  const Answer meier =
      SubmitRide(server.port(), "Karl Meier", Named(MoveKeyEvent(ride, 120, 6), "Karl Meier"));
  ASSERT_EQ(anna.status, 200) << anna.body;
  ASSERT_EQ(meier.status, 200) << meier.body;
  const int64_t annaId = anna.body["id"].get<int64_t>();
  const int64_t meierId = meier.body["id"].get<int64_t>();
  const std::string annaNumber = std::to_string(annaId);
  std::string output;

  // The reason may be several words; they are joined with blanks, as the list shows below.
  ASSERT_EQ(
      ServerCommand(database, {"admin", "hide", annaNumber, "an", "offensive", "name"}, output), 0)
      << output;
  EXPECT_FALSE(Listed(server.port(), "Anna")) << "a hidden ride leaves the table";
  EXPECT_TRUE(Listed(server.port(), "Karl Meier"));
  // Asking by number must fail too, or anyone who kept the ride's number could still fetch it.
  EXPECT_EQ(Get(server.port(), RecordingPath(annaId)).status, 404) << "nor is it served";
  EXPECT_EQ(Get(server.port(), "/api/rides/" + annaNumber).status, 404);
  // The moderator's list still holds the hidden ride, with its reason, so its number can be found
  // for unhide.
  ASSERT_EQ(ServerCommand(database, {"admin", "list"}, output), 0) << output;
  EXPECT_NE(output.find("[hidden: an offensive name]"), std::string::npos) << output;
  EXPECT_NE(output.find("Karl Meier"), std::string::npos) << output;

  ASSERT_EQ(ServerCommand(database, {"admin", "unhide", annaNumber}, output), 0) << output;
  EXPECT_TRUE(Listed(server.port(), "Anna")) << "shown again";
  const Answer recording = Get(server.port(), RecordingPath(annaId));
  EXPECT_EQ(recording.status, 200);
  // The recording comes back byte for byte, so hiding did not alter what is stored.
  EXPECT_EQ(recording.body, Named(MoveKeyEvent(ride, 100, 6), "Anna"));

  // The star stands for any beginning: the pattern fits "Karl Meier" and later "Lisa Meier", but
  // not "Anna".
  ASSERT_EQ(ServerCommand(database, {"admin", "ban", "*MEIER"}, output), 0) << output;
  EXPECT_FALSE(Listed(server.port(), "Karl Meier")) << "a ban ignores letter case";
  EXPECT_TRUE(Listed(server.port(), "Anna"));
  EXPECT_EQ(Get(server.port(), RecordingPath(meierId)).status, 404);
  const Answer later =
      SubmitRide(server.port(), "Lisa Meier", Named(MoveKeyEvent(ride, 140, 6), "Lisa Meier"));
  EXPECT_EQ(later.status, 404) << "a ride sent after the ban is not listed either: " << later.body;
  EXPECT_EQ(ListedNames(server.port()), std::vector<std::string>{"Anna"});
  ASSERT_EQ(ServerCommand(database, {"admin", "bans"}, output), 0) << output;
  // The pattern is kept in small letters, so "*MEIER" is listed, and lifted, as "*meier".
  EXPECT_EQ(output, "*meier\n");
  ASSERT_EQ(ServerCommand(database, {"admin", "unban", "*meier"}, output), 0) << output;
  EXPECT_TRUE(Listed(server.port(), "Karl Meier"));
  // This ride was sent during the ban and is not sent again, so it had been stored and merely kept
  // off the table.
  EXPECT_TRUE(Listed(server.port(), "Lisa Meier"));
}

TEST_P(Moderation, RefusesWrongCommandsAndChangesNothing) {
  const std::string database = FreshDatabase(GetParam(), "wrong");
  TestServer server(database);
  ASSERT_TRUE(server.Start()) << server.log();
  const Answer anna = SubmitRide(
      server.port(), "Anna", Named(WithServersBuild(server.port(), ShippedPerfectRide()), "Anna"));
  ASSERT_EQ(anna.status, 200) << anna.body;
  struct Case {
    std::vector<std::string> words;
    int exitCode;
    const char* message;
  };
  // Exit code 2 means the words make no valid command, such as a missing reason, a number like
  // "x1" or a pattern of stars alone. Exit code 1 means a well-formed command found nothing to act
  // on, such as ride 999999 or a ban that does not exist.
  const Case cases[] = {
      {{"admin", "hide", "999999", "why"}, 1, "there is no ride 999999"},
      {{"admin", "unhide", "999999"}, 1, "there is no ride 999999"},
      {{"admin", "hide", "1"}, 2, "admin needs"},
      {{"admin", "hide", "x1", "why"}, 2, "takes a ride's number"},
      {{"admin", "ban", "%"}, 2, "a name pattern"},
      {{"admin", "ban", "***"}, 2, "a name pattern"},
      {{"admin", "unban", "nobody"}, 1, "there is no ban of 'nobody'"},
      {{"admin", "list", "0"}, 2, "a whole number of rides"},
      {{"admin", "frobnicate"}, 2, "admin needs"},
      {{"expel"}, 2, "unknown command expel"},
      {{"backup"}, 2, "needs one FILE"},
  };
  for (const Case& c : cases) {
    std::string output;
    EXPECT_EQ(ServerCommand(database, c.words, output), c.exitCode) << c.words.back();
    EXPECT_NE(output.find(c.message), std::string::npos) << output;
  }
  // After the eleven refused commands Anna's ride is still listed, and nothing else is.
  const auto names = ListedNames(server.port());
  EXPECT_EQ(names, std::vector<std::string>{"Anna"});
  std::string output;
  // SQLite by default creates a database file that it is asked to open, so a mistyped path could
  // pass for an empty table. The command has to report it and leave no file behind. This check
  // uses an SQLite path with both backends.
  EXPECT_EQ(ServerCommand((TestFolder() / "missing.sqlite").string(), {"admin", "list"}, output),
            1);
  EXPECT_NE(output.find("there is no database"), std::string::npos) << output;
  EXPECT_FALSE(std::filesystem::exists(TestFolder() / "missing.sqlite")) << "none is made";
}

// The backend's name becomes the end of the test's name, where gtest accepts only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Databases, Moderation,
                         ::testing::Values(Backend::kSqlite, Backend::kPostgres),
                         [](const auto& tested) { return std::string(BackendName(tested.param)); });

}  // namespace
}  // namespace server_test
