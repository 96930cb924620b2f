// The real server on 127.0.0.1, on SQLite and on PostgreSQL: what it lists is
// what the game itself made of each recording.
#include <gtest/gtest.h>

#include "e2e/game_run.h"
#include "server/ride_recordings.h"
#include "server/server_fixture.h"

namespace server_test {
namespace {

// A steering event halfway through the perfect ride, moved a little: the
// rider crashes there instead.
constexpr int kMovedEvent = 400;
// In frames, added to the number that starts the event's line. The tests that rely on a different
// ending check that the score really changed.
constexpr int kMovedBy = 6;

// Runs each test once per database, with a fresh database, a server of its own and a ride that
// this server will accept. The expected scores come from ReplayWithTheProgram and not from
// constants, so they follow the game when it changes.
class ServerApi : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    // The limit is raised because some tests submit many rides from one address within a minute;
    // with a low limit they would get 429 instead of the answer they check.
    server = std::make_unique<TestServer>(FreshDatabase(GetParam(), "rides"),
                                          std::vector<std::string>{"--per-minute", "1000"});
    ASSERT_TRUE(server->Start()) << server->log();
    port = server->port();
    // Must come after Start, since the build line is fetched from the running server. Without that
    // line the shipped ride is refused with 422, as a case below shows.
    ride = WithServersBuild(port, ShippedPerfectRide());
  }

  // 100 is the largest limit the server takes, so this is as much of the table as one request can
  // show.
  nlohmann::json Table() { return Get(port, "/api/table?limit=100").body["rides"]; }

  std::unique_ptr<TestServer> server;
  int port = 0;
  std::string ride;  // the shipped perfect ride, with the server's build line
};

// Three sources must agree: the score the autopilot wrote into the recording, the game's own
// replay, and the server's verdict.
TEST_P(ServerApi, ThePerfectRideIsAcceptedWithItsTrueScore) {
  const auto truth = ReplayWithTheProgram(ride);
  ASSERT_TRUE(truth);
  ASSERT_GT(AutopilotsScore(ride), 0);
  EXPECT_EQ(truth->score(), AutopilotsScore(ride))
      << "the autopilot's ride as the program replays it";

  const Answer submitted =
      Post(port, "/api/rides", nlohmann::json{{"name", "Anna"}, {"recording", ride}}.dump());
  ASSERT_EQ(submitted.status, 202) << "answered at once: " << submitted.body;
  // The verifier works alongside the request and may already have picked the ride up, so both
  // states are right.
  EXPECT_TRUE(submitted.body["state"] == "queued" || submitted.body["state"] == "verifying")
      << submitted.body;
  const Answer answer = AwaitVerdict(port, submitted);
  ASSERT_EQ(answer.status, 200) << answer.body;
  EXPECT_EQ(answer.body["id"], submitted.body["id"]);
  EXPECT_EQ(answer.body["score"], truth->score());
  EXPECT_EQ(answer.body["deliveries"], truth->deliveries);
  EXPECT_EQ(answer.body["progress"], truth->progress);
  EXPECT_EQ(answer.body["place"], 1);
  EXPECT_EQ(answer.body["name"], "Autopilot") << "the name typed in the ride wins";

  const nlohmann::json table = Table();
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table[0]["id"], answer.body["id"]);
  EXPECT_EQ(table[0]["score"], truth->score());
  EXPECT_EQ(table[0]["name"], "Autopilot");
  // Only the length is checked, as the moment of the run cannot be known beforehand.
  EXPECT_EQ(table[0]["date"].get<std::string>().size(), 20u) << table[0]["date"];

  const std::string id = answer.body["id"].dump();
  httplib::Client client("127.0.0.1", port);
  // Fetched with a plain client because the body is the recording's own text, while Answer holds
  // parsed JSON.
  const auto recording = client.Get("/api/rides/" + id + "/recording");
  ASSERT_TRUE(recording);
  EXPECT_EQ(recording->status, 200);
  EXPECT_EQ(recording->body, ride) << "watching plays exactly what was submitted";
  EXPECT_EQ(Get(port, "/api/rides/" + id).body["score"], truth->score());
}

// A ride that ends early must be scored by its replay too, not by the autopilot's comment, which
// still stands in the recording with the old score.
TEST_P(ServerApi, OneKeyEventMovedScoresWhatThatReplayGives) {
  const std::string moved = MoveKeyEvent(ride, kMovedEvent, kMovedBy);
  // MoveKeyEvent returns the text unchanged when there are too few key events; the test would then
  // prove nothing.
  ASSERT_NE(moved, ride);
  const auto truth = ReplayWithTheProgram(moved);
  ASSERT_TRUE(truth);
  ASSERT_NE(truth->score(), AutopilotsScore(ride)) << "moving the event must change the ride";

  const Answer answer = SubmitRide(port, "Moved", moved);
  ASSERT_EQ(answer.status, 200) << answer.body;
  EXPECT_EQ(answer.body["score"], truth->score());
  EXPECT_EQ(answer.body["deliveries"], truth->deliveries);
  EXPECT_EQ(answer.body["progress"], truth->progress);
}

// Sends the moved ride with invented figures beside it. The verdict and the table must both show
// what the replay gives, so the extra fields have no effect.
TEST_P(ServerApi, AForgedClaimedScoreChangesNothing) {
  const auto truth = ReplayWithTheProgram(MoveKeyEvent(ride, kMovedEvent, kMovedBy));
  ASSERT_TRUE(truth);
  nlohmann::json forged = {
      {"name", "Mallory"}, {"recording", MoveKeyEvent(ride, kMovedEvent, kMovedBy)},
      {"score", 999},      {"deliveries", 900},
      {"progress", 99},    {"place", 1}};
  const Answer answer = AwaitVerdict(port, Post(port, "/api/rides", forged.dump()));
  ASSERT_EQ(answer.status, 200) << answer.body;
  EXPECT_EQ(answer.body["score"], truth->score());
  EXPECT_EQ(answer.body["deliveries"], truth->deliveries);
  const nlohmann::json table = Table();
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table[0]["score"], truth->score());
}

// Each case is one body with the status and a part of the message it must get. Some are turned
// away at once and others only after verification; AwaitVerdict lets one loop check both kinds.
TEST_P(ServerApi, RefusesWhatCannotBeVerifiedWithAClearMessage) {
  struct Refused {
    const char* what;
    std::string body;
    int status;
    const char* message;  // a part of the answer's error
  };
  auto submission = [](const std::string& name, const std::string& recording) {
    return nlohmann::json{{"name", name}, {"recording", recording}}.dump();
  };
  // The first line with its newline. The build line follows it, so together they let a case swap
  // one and keep the other.
  const std::string header = ride.substr(0, ride.find('\n') + 1);
  const std::string hundredMegabytes = header + std::string(100u << 20, '#');
  // The second line without its newline: it starts at header.size() and runs up to the next line
  // break.
  const std::string buildLine =
      ride.substr(header.size(), ride.find('\n', header.size()) - header.size());
  // Several cases sit at an edge. The text cut within a line ends in "key do", since find gives
  // the start of "key down" and 6 more characters are kept. Two header lines alone hold no input.
  // 100 MiB breaks the 4 MiB limit, while 2 MiB passes that one and breaks the 1 MiB limit. The
  // long name has 21 letters, one too many.
  const Refused cases[] = {
      {"the shipped recording, which names no build", submission("Anna", ShippedPerfectRide()), 422,
       "recorded by another build of the game (the recording names none)"},
      {"other data", submission("Anna", WithBuildLine(ride, "# build 1.0.0 data 0123456789abcdef")),
       422, "recorded by another build of the game (1.0.0 data 0123456789abcdef)"},
      {"another version",
       submission("Anna",
                  WithBuildLine(ride, "# build 0.9.0" + buildLine.substr(buildLine.find(" data")))),
       422, "recorded by another build of the game (0.9.0 data"},
      {"cut off during the ride", submission("Anna", FirstLines(ride, 600)), 422,
       "the recording stops before its ride ends"},
      {"cut off in the middle of a line",
       submission("Anna", ride.substr(0, ride.find("key down", ride.size() / 2) + 6)), 422,
       "malformed recording"},
      {"no input at all", submission("Anna", FirstLines(ride, 2)), 422, "ends no ride"},
      {"not a recording", submission("Anna", "54 key down enter\n"), 422, "not a recording"},
      {"a test ride",
       submission("Anna",
                  WithBuildLine("# die-zepo recording clock 00:00:00.00 arguments /Radfahrt\n" +
                                    ride.substr(header.size()),
                                buildLine)),
       422, "test ride"},
      {"100 MB", submission("Anna", hundredMegabytes), 413, "larger than 4 MiB"},
      {"2 MB", submission("Anna", header + std::string(2u << 20, '#')), 413, "larger than 1 MiB"},
      {"a name with SQL", submission("Robert'); DROP TABLE rides;--", ride), 422,
       "a name is 1 to 20"},
      {"a name too long", submission("Abcdefghijklmnopqrstu", ride), 422, "a name is 1 to 20"},
      {"a name of umlauts", submission("M\xc3\xbcller", ride), 422, "a name is 1 to 20"},
      {"a name of blanks", submission("   ", ride), 422, "a name is 1 to 20"},
      {"a name that is a number", nlohmann::json{{"name", 7}, {"recording", ride}}.dump(), 400,
       "\"name\""},
      {"no recording", nlohmann::json{{"name", "Anna"}}.dump(), 400, "\"recording\""},
      {"no JSON", "name=Anna", 400, "JSON object"},
  };
  for (const Refused& refused : cases) {
    const Answer answer = AwaitVerdict(port, Post(port, "/api/rides", refused.body));
    EXPECT_EQ(answer.status, refused.status) << refused.what << ": " << answer.body;
    // value() throws on anything but an object, so another kind of answer becomes an empty error
    // and fails the message check with its case named.
    const std::string error = answer.body.is_object() ? answer.body.value("error", "") : "";
    EXPECT_NE(error.find(refused.message), std::string::npos) << refused.what << ": " << error;
  }
  // No refused ride may reach the table. The good ride after it shows that the same server process
  // still verifies, even after the oversized bodies.
  EXPECT_TRUE(Table().empty()) << Table();
  EXPECT_EQ(SubmitRide(port, "Anna", ride).status, 200) << "the server is well after all that";
}

// Another ride with the given score: one of its steering events moved by a
// frame, which changes its course but not where it ends.
std::string EqualScoreRide(const std::string& ride, int score) {
  // Tries events 100, 107, 114 and so on up to 394, all ahead of event 400, where the moved ride
  // goes wrong. Each try is a full run of the game, so it stops at the first match. An empty
  // result means none was found, and the caller must check for it.
  for (int event = kMovedEvent / 4; event < kMovedEvent; event += 7) {
    const std::string other = MoveKeyEvent(ride, event, 1);
    const auto truth = ReplayWithTheProgram(other);
    if (truth && truth->score() == score) return other;
  }
  return "";
}

// SubmitRide returns the verdict, so each ride is decided before the next is sent. The best ride
// goes second and the equal one last, so neither arrival order nor score alone would give the
// expected table.
TEST_P(ServerApi, TheTableListsTheBestRidesFirst) {
  const std::string shorter = MoveKeyEvent(ride, kMovedEvent, kMovedBy);
  const auto shorterTruth = ReplayWithTheProgram(shorter);
  ASSERT_TRUE(shorterTruth);
  // A plain resubmission would be refused as a copy, so the equal score has to come from a
  // different course.
  const std::string sameScore = EqualScoreRide(shorter, shorterTruth->score());
  ASSERT_FALSE(sameScore.empty()) << "no other ride with the score " << shorterTruth->score();
  const Answer first = SubmitRide(port, "Early", shorter);
  const Answer best = SubmitRide(port, "Best", ride);
  const Answer equal = SubmitRide(port, "Later", sameScore);
  ASSERT_EQ(first.status, 200) << first.body;
  ASSERT_EQ(best.status, 200) << best.body;
  ASSERT_EQ(equal.status, 200) << equal.body;
  EXPECT_EQ(best.body["place"], 1);
  // Best stands first and Early second, so the later ride with Early's score comes third.
  EXPECT_EQ(equal.body["place"], 3) << "of equal scores the earlier ride stands higher";

  const nlohmann::json table = Table();
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table[0]["id"], best.body["id"]);
  EXPECT_EQ(table[1]["id"], first.body["id"]);
  EXPECT_EQ(table[2]["id"], equal.body["id"]);
  EXPECT_EQ(Get(port, "/api/table?limit=2").body["rides"].size(), 2u);
  EXPECT_EQ(Get(port, "/api/table").body["rides"].size(), 3u);
  // 0 and 101 lie just outside the accepted range of 1 to 100; the others are no number and a
  // negative one.
  for (const char* bad : {"0", "101", "x", "-1"}) {
    EXPECT_EQ(Get(port, std::string("/api/table?limit=") + bad).status, 400) << bad;
  }
  EXPECT_EQ(Get(port, "/api/rides/999/recording").status, 404);
}

TEST_P(ServerApi, TakesTheNameTypedInTheGameWhenNoneIsSent) {
  const Answer answer = SubmitRide(port, "", ride);
  ASSERT_EQ(answer.status, 200) << answer.body;
  EXPECT_EQ(answer.body["name"], "Autopilot") << "the autopilot types its name after the ride";
}

// "\n" to "\r\n" throughout.
std::string WithCrLf(const std::string& text) {
  // Each line break grows by one character: "a\nb\n" has 4 characters and comes out with 6.
  std::string crlf;
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return crlf;
}

// The copies differ from the original in their bytes, apart from the first, yet ride the same
// course. Comparing the texts would miss them; the server must recognise the ride itself.
TEST_P(ServerApi, ACopiedRideIsRefusedNamingTheOriginal) {
  const Answer original = SubmitRide(port, "Anna", ride);
  ASSERT_EQ(original.status, 200) << original.body;
  const std::string id = original.body["id"].dump();
  httplib::Client client("127.0.0.1", port);
  const auto watched = client.Get("/api/rides/" + id + "/recording");
  ASSERT_TRUE(watched);
  const std::string copies[] = {
      watched->body, WithCrLf(watched->body), watched->body + "# a comment after the ride\n",
      // An event long after the ride ended.
      watched->body + std::to_string(LastEventFrame(ride) + 200) + " key down space\n"};
  for (const std::string& copy : copies) {
    const Answer answer = SubmitRide(port, "Mallory", copy);
    EXPECT_EQ(answer.status, 422) << answer.body;
    EXPECT_NE(answer.body.value("error", "").find("copy of ride " + id), std::string::npos)
        << answer.body;
  }
  const nlohmann::json table = Table();
  ASSERT_EQ(table.size(), 1u);
  EXPECT_EQ(table[0]["id"], original.body["id"]) << "the table shows the earlier";
}

// Sends one body three times under one key: twice in a row, then again after the verdict. No name
// is sent, which the server allows.
TEST_P(ServerApi, ARetryWithTheSameKeyFindsTheRideItStored) {
  httplib::Client client("127.0.0.1", port);
  const std::string body = nlohmann::json{{"recording", ride}}.dump();
  const httplib::Headers key = {{"Idempotency-Key", "ride-4711"}};
  const auto first = client.Post("/api/rides", key, body, "application/json");
  const auto retry = client.Post("/api/rides", key, body, "application/json");
  ASSERT_TRUE(first && retry);
  const auto firstBody = nlohmann::json::parse(first->body);
  EXPECT_EQ(nlohmann::json::parse(retry->body)["id"], firstBody["id"]) << retry->body;
  // Wraps the raw response as an Answer, so AwaitVerdict can follow the ride from the first reply.
  const Answer decided = AwaitVerdict(port, Answer{first->status, firstBody});
  ASSERT_EQ(decided.status, 200) << decided.body;
  // The different content type does not matter here: the ride is still found by its key and
  // answered with 200.
  const auto late = client.Post("/api/rides", key, body, "text/plain");
  ASSERT_TRUE(late);
  EXPECT_EQ(late->status, 200) << "a retry after the verdict is given the verdict: " << late->body;
  EXPECT_EQ(Table().size(), 1u) << "one ride listed";
  // A key with a blank in it is refused with 400, although the body is the same good one.
  EXPECT_EQ(
      client.Post("/api/rides", {{"Idempotency-Key", "a b"}}, body, "application/json")->status,
      400);
}

// Adds the database's name to each test's name, so a failure tells which of the two it happened
// on.
INSTANTIATE_TEST_SUITE_P(Databases, ServerApi,
                         ::testing::Values(Backend::kSqlite, Backend::kPostgres),
                         [](const auto& tested) { return std::string(BackendName(tested.param)); });

// Refused submissions count as well: three bad names get 422 and use up the allowance of 3. The
// fourth ride names no build and would earn a 422 too, so its 429 shows that the limit is checked
// first.
TEST(ServerLimits, SubmissionsPerAddressAndMinute) {
  TestServer server((TestFolder() / "rides.sqlite").string(), {"--per-minute", "3"});
  ASSERT_TRUE(server.Start()) << server.log();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(SubmitRide(server.port(), "Bad'Name", "x").status, 422) << i;
  }
  const Answer answer = SubmitRide(server.port(), "Anna", ShippedPerfectRide());
  EXPECT_EQ(answer.status, 429);
  EXPECT_NE(answer.body.value("error", "").find("too many rides"), std::string::npos)
      << answer.body;
}

}  // namespace
}  // namespace server_test

namespace server_test {
namespace {

// The database lies in the folder above the page, so the path with ".." names a file that exists.
// A 404 therefore means the server keeps to its folder, not that nothing was there.
TEST(ServerWeb, ServesTheFolderGivenAsThePageBesideTheApi) {
  const auto page = TestFolder() / "page";
  std::filesystem::create_directories(page);
  // Written before the server starts, and compared byte for byte with what "/" returns.
  e2e::detail::WriteWhole(page / "index.html", "<title>Die Zepo</title>\n");
  TestServer server((TestFolder() / "rides.sqlite").string(), {"--web", page.string()});
  ASSERT_TRUE(server.Start()) << server.log();
  httplib::Client client("127.0.0.1", server.port());
  const auto index = client.Get("/");
  ASSERT_TRUE(index);
  EXPECT_EQ(index->status, 200);
  EXPECT_EQ(index->body, "<title>Die Zepo</title>\n");
  EXPECT_EQ(index->get_header_value("Server-Timing"), "die-zepo-table")
      << "the page learns of the table";
  EXPECT_EQ(client.Get("/../rides.sqlite")->status, 404) << "nothing outside the folder";
  EXPECT_EQ(client.Head("/")->status, 200);
  EXPECT_EQ(Get(server.port(), "/api/table").status, 200);
}

}  // namespace
}  // namespace server_test
