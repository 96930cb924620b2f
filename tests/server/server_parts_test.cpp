// The server's parts on their own: the checks a submission passes before it
// is stored, the verifier's report, the rate limit, the dates of the table,
// the command line and the limits a verifier process runs under.
#include <gtest/gtest.h>

#include <chrono>

#include <nlohmann/json.hpp>

#include "server/limited_process.h"
#include "server/proxy_headers.h"
#include "server/rate_limit.h"
#include "server/ride_api.h"
#include "server/ride_submission.h"
#include "server/server_metrics.h"
#include "server/server_options.h"
#include "server/verifier_report.h"

namespace {

TEST(RideName, FollowsTheGamesNameRules) {
  // The last name has 20 letters, the longest accepted here; the list below has the same name with
  // a 21st letter.
  for (const char* good : {"Anna", "A", "Karl-Heinz Meier", "Dr. No", "abcdefghijklmnopqrst"}) {
    EXPECT_TRUE(IsRideName(good)) << good;
  }
  // Blanks are allowed within a name but do not make one by themselves. Digits, underscores,
  // control characters and bytes outside ASCII are refused too.
  for (const char* bad :
       {"", " ", "    ", "abcdefghijklmnopqrstu", "Anna1", "Anna!", "Anna_B", "M\xc3\xbcller",
        "Tab\tName", "Robert'); DROP TABLE rides;--", "<script>"}) {
    EXPECT_FALSE(IsRideName(bad)) << bad;
  }
}

// Must agree with the "# build" line of kRecording below, or the submissions meant to pass would
// be refused as coming from another build.
const GameBuild kBuild{"1.0.0", "3f8c5c881137a0fb"};
const std::string kRecording =
    "# die-zepo recording clock 00:00:00.00 arguments\n"
    "# build 1.0.0 data 3f8c5c881137a0fb\n"
    "# frame 54 tick 19396800\n"
    "54 key down enter\n";

TEST(Submission, KeepsWhatTheReplayNeedsAndNothingClaimed) {
  // Score and place are the sender's claims. The body is accepted with them in it, but only the
  // name, the recording and the highscores are looked for in the result.
  const std::string body = nlohmann::json{
      {"name", "Anna"},
      {"recording", kRecording},
      {"highscores", "00ff"},
      {"score", 999},
      {"place", 1}}.dump();
  const SubmissionCheck check = CheckSubmission(body, kBuild);
  ASSERT_TRUE(check.ride) << check.error;
  EXPECT_EQ(check.ride->name, "Anna");
  EXPECT_EQ(check.ride->recording, kRecording);
  EXPECT_EQ(check.ride->highscores, "00ff");
  // A missing name is no error at this stage: the ride passes with an empty one.
  const SubmissionCheck nameless =
      CheckSubmission(nlohmann::json{{"recording", kRecording}}.dump(), kBuild);
  ASSERT_TRUE(nameless.ride) << nameless.error;
  EXPECT_EQ(nameless.ride->name, "") << "the name typed in the game is taken then";
}

TEST(Submission, RefusesWhatCannotBeReplayedHere) {
  // The message is a fragment to be found in the error, so the rest of the wording may change
  // without breaking a row.
  struct Case {
    nlohmann::json body;
    int status;
    const char* message;
  };
  const std::string unbuilt =
      "# die-zepo recording clock 00:00:00.00 arguments\n54 key down enter\n";
  // Each row breaks one thing in an otherwise usable body. A body that is no object, or a
  // recording that is no string, gives 400; a recording one byte over the limit gives 413;
  // contents that cannot be replayed give 422, and so do highscores of the wrong type.
  const Case cases[] = {
      {{{"name", "Anna"}, {"recording", unbuilt}}, 422, "(the recording names none)"},
      {{{"name", "Anna"}, {"recording", kRecording + "55 key down nothing\n"}},
       422,
       "malformed recording"},
      {{{"name", "Anna"}, {"recording", kRecording + std::string(1, '\0')}}, 422, "zero byte"},
      {{{"name", "Anna"}, {"recording", std::string(kLargestRecording + 1, '#')}}, 413, "1 MiB"},
      {{{"name", "Anna"}, {"recording", kRecording}, {"highscores", "0g"}}, 422, "hex"},
      {{{"name", "Anna"}, {"recording", kRecording}, {"highscores", 5}}, 422, "hex"},
      {{{"name", "Anna"}, {"recording", 5}}, 400, "\"recording\""},
      {nlohmann::json::array({"Anna", kRecording}), 400, "JSON object"},
  };
  for (const Case& c : cases) {
    const SubmissionCheck check = CheckSubmission(c.body.dump(), kBuild);
    EXPECT_FALSE(check.ride) << c.message;
    EXPECT_EQ(check.status, c.status) << c.message;
    EXPECT_NE(check.error.find(c.message), std::string::npos) << check.error;
  }
  // The same recording passes above against kBuild. Here only the data hash differs while the
  // version is equal, which shows that the version alone is not enough, and the error must name
  // both builds.
  const SubmissionCheck other =
      CheckSubmission(nlohmann::json{{"recording", kRecording}}.dump(), GameBuild{"1.0.0", "00"});
  EXPECT_EQ(other.error,
            "recorded by another build of the game (1.0.0 data 3f8c5c881137a0fb); this server "
            "replays 1.0.0 data 00");
}

TEST(VerifierReport, CarriesTheVerdictWhole) {
  ReplayVerdict accepted;
  accepted.accepted = true;
  // The figures agree with one another: 161 is 62 plus 99.
  accepted.ride = ReplayedRide{161, 62, 99, "Karl-Heinz Meier", "0123456789abcdef"};
  ReplayVerdict refused;
  // The line break is deliberate: the report is made of lines, so a break inside the reason could
  // be taken for the end of it.
  refused.refusal = "the recording stops\nbefore its ride ends";
  ReplayVerdict nameless = accepted;
  // An accepted ride with an empty name must come back as accepted with an empty name, not be
  // mistaken for a report that lacks its name.
  nameless.ride.name = "";
  for (const ReplayVerdict& verdict : {accepted, refused, nameless}) {
    const auto back = ReadVerifierReport(FormatVerifierReport(verdict));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->accepted, verdict.accepted);
    EXPECT_EQ(back->ride.score, verdict.ride.score);
    EXPECT_EQ(back->ride.deliveries, verdict.ride.deliveries);
    EXPECT_EQ(back->ride.progress, verdict.ride.progress);
    EXPECT_EQ(back->ride.name, verdict.ride.name);
    EXPECT_EQ(back->ride.course, verdict.ride.course);
  }
  // Compared apart from the loop because this field does not come back unchanged: its line break
  // has become a space.
  EXPECT_EQ(ReadVerifierReport(FormatVerifierReport(refused))->refusal,
            "the recording stops before its ride ends");
  // A verifier may die while writing, so a report cut short must give no verdict at all rather
  // than one with fields left at their defaults. An unknown first word and a refusal without a
  // reason are turned down as well.
  for (const char* broken : {"", "accepted\n", "accepted\nscore x\n", "refused\n",
                             "accepted\nscore 1\ndeliveries 1\nprogress 0\n",
                             "accepted\nscore 1\ndeliveries 1\nprogress 0\nname A\n", "maybe\n"}) {
    EXPECT_FALSE(ReadVerifierReport(broken)) << broken;
  }
}

TEST(RateLimit, CountsEachAddressOverTheLastMinute) {
  // Two admissions per address within a minute. Those at 0 s and 10 s fill the limit, so 20 s is
  // refused. At 61 s only the one at 10 s still counts, which also shows that the refused attempt
  // was not counted. At 62 s those at 10 s and 61 s fill it again.
  RateLimit limit(2);
  // The times are handed in, so the test covers a minute without waiting. Starting an hour after
  // the clock's zero keeps the beginning of the window from going negative.
  const auto start = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
  EXPECT_TRUE(limit.Admit("127.0.0.1", start));
  EXPECT_TRUE(limit.Admit("127.0.0.1", start + std::chrono::seconds(10)));
  EXPECT_FALSE(limit.Admit("127.0.0.1", start + std::chrono::seconds(20)));
  EXPECT_TRUE(limit.Admit("127.0.0.2", start + std::chrono::seconds(20))) << "another address";
  EXPECT_TRUE(limit.Admit("127.0.0.1", start + std::chrono::seconds(61)))
      << "the first is a minute old";
  EXPECT_FALSE(limit.Admit("127.0.0.1", start + std::chrono::seconds(62)));
}

TEST(UtcDate, IsWrittenAsIso8601) {
  // The argument is in milliseconds since 1970. The cases after this one cover the leap day of a
  // century year, a fraction of 999 ms that is cut off and not rounded up, and a time before 1970,
  // where the day has to be rounded down to reach December 31.
  EXPECT_EQ(FormatUtcDate(0), "1970-01-01T00:00:00Z");
  EXPECT_EQ(FormatUtcDate(951782400000), "2000-02-29T00:00:00Z");
  EXPECT_EQ(FormatUtcDate(1798022634999), "2026-12-23T10:43:54Z");
  EXPECT_EQ(FormatUtcDate(-1000), "1969-12-31T23:59:59Z");
}

TEST(ServerOptions, ReadTheCommandLine) {
  const ParsedServerOptions defaults = ParseServerOptions({});
  EXPECT_EQ(defaults.error, "");
  EXPECT_EQ(defaults.options.bind, "127.0.0.1") << "this machine only unless told";
  EXPECT_EQ(defaults.options.port, kDefaultServerPort);
  // Port 0 is a valid value and must not be confused with a missing one.
  const ParsedServerOptions given = ParseServerOptions(
      {"--port", "0", "--database", "postgresql://zepo@/rides", "--web", "page", "--workers", "4"});
  ASSERT_EQ(given.error, "");
  EXPECT_EQ(given.options.port, 0);
  EXPECT_EQ(given.options.database, "postgresql://zepo@/rides");
  EXPECT_EQ(given.options.webFolder, "page");
  EXPECT_EQ(given.options.workers, 4);
  // One past the largest port, a missing value, a number below the range, a value that is no
  // number, an unknown option and an empty value. No list is empty, so bad[0] can name the case.
  for (const std::vector<std::string>& bad :
       std::vector<std::vector<std::string>>{{"--port", "65536"},
                                             {"--port"},
                                             {"--workers", "0"},
                                             {"--workers", "x"},
                                             {"--verbose"},
                                             {"--web", ""}}) {
    EXPECT_NE(ParseServerOptions(bad).error, "") << bad[0];
  }
}

TEST(ServerOptions, TakeTheConfigFileFirstAndTheCommandLineOverIt) {
  // Every setting becomes the two arguments it would be on the command line, so one parser serves
  // both. Comments and empty lines vanish, and blanks around name and value are trimmed, as is the
  // carriage return of a file with Windows line ends.
  const ConfigArguments config = ReadConfigText(
      "# the service's options\n"
      "\n"
      "  port = 9000\n"
      "database=/var/lib/die-zepo-server/rides.sqlite\n"
      "trusted-proxy = 127.0.0.1 \r\n");
  ASSERT_EQ(config.error, "");
  EXPECT_EQ(config.args, (std::vector<std::string>{"--port", "9000", "--database",
                                                   "/var/lib/die-zepo-server/rides.sqlite",
                                                   "--trusted-proxy", "127.0.0.1"}));
  // A line without an equals sign, an unknown option, a config file that names another config
  // file, and a value without a name.
  for (const char* bad : {"port 9000\n", "verbose = yes\n", "config = other.conf\n", "= 3\n"}) {
    EXPECT_NE(ReadConfigText(bad).error, "") << bad;
  }
  // The order decides: the file's arguments come first and the later of two equal options wins, so
  // 9100 replaces 9000 while the proxy from the file stays. Appending them the other way round
  // would let the file win.
  std::vector<std::string> args = config.args;
  for (const char* given : {"--port", "9100", "admin", "hide", "7", "bad", "name"}) {
    args.push_back(given);
  }
  const ParsedServerOptions parsed = ParseServerOptions(args);
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.options.port, 9100) << "the command line wins";
  EXPECT_EQ(parsed.options.trustedProxy, "127.0.0.1");
  // From the first word that is no option onwards, the words are kept in their order as the
  // command.
  EXPECT_EQ(parsed.options.command,
            (std::vector<std::string>{"admin", "hide", "7", "bad", "name"}));
  // A config file that was asked for and cannot be read is an error, not a reason to go on with
  // the defaults.
  EXPECT_NE(ParseServerCommandLine({"--config", "/nonexistent/die-zepo-server.conf"}).error, "");
}

TEST(ClientAddress, BelievesTheTrustedProxyAlone) {
  struct Case {
    const char* peer;
    const char* forwardedFor;
    const char* trustedProxy;
    const char* client;
  };
  // The header counts only when the peer is the trusted proxy, and then only its last entry, since
  // a client can send earlier ones itself. If the last entry is blank, the peer is taken and not
  // the entry before it.
  const Case cases[] = {
      {"198.51.100.4", "", "", "198.51.100.4"},
      {"198.51.100.4", "203.0.113.7", "", "198.51.100.4"},           // no proxy trusted
      {"198.51.100.4", "203.0.113.7", "127.0.0.1", "198.51.100.4"},  // not from the proxy
      {"127.0.0.1", "203.0.113.7", "127.0.0.1", "203.0.113.7"},
      {"127.0.0.1", "10.9.9.9, 203.0.113.7", "127.0.0.1", "203.0.113.7"},  // the proxy's own entry
      {"127.0.0.1", " 203.0.113.7 ", "127.0.0.1", "203.0.113.7"},
      {"127.0.0.1", "", "127.0.0.1", "127.0.0.1"},  // the proxy itself asked
      {"127.0.0.1", "10.0.0.1, ", "127.0.0.1", "127.0.0.1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClientAddress(c.peer, c.forwardedFor, c.trustedProxy), c.client)
        << c.peer << " / " << c.forwardedFor;
  }
}

TEST(ServerMetrics, CountInBucketsSummedUpAndNameRefusalsShortly) {
  // Buckets are cumulative and a bound belongs to its bucket: 0.5 and 1.0 give 2 up to 1, 3.0
  // makes it 3 up to 5, and 7.0 appears only in +Inf, which therefore equals the count of 4. The
  // sum is 11.5.
  Histogram histogram({1, 5});
  for (double seconds : {0.5, 1.0, 3.0, 7.0}) histogram.Observe(seconds);
  EXPECT_EQ(histogram.Text("wait"),
            "wait_bucket{le=\"1\"} 2\n"
            "wait_bucket{le=\"5\"} 3\n"
            "wait_bucket{le=\"+Inf\"} 4\n"
            "wait_sum 11.5\n"
            "wait_count 4\n");
  // The short reason drops the ride numbers and limits in the text; used as labels, the full texts
  // would open a new series for every number.
  const std::pair<const char*, const char*> reasons[] = {
      {"a copy of ride 12, which is listed", "copy"},
      {"the replay went past the server's limits of 30 s and 512 MiB", "limits"},
      {"the ride has no name: none was sent", "no_name"},
      {"the server failed to verify the ride 3 times", "server_fault"},
      {"the recording ends before its ride does", "rules"},
  };
  for (const auto& [refusal, reason] : reasons)
    EXPECT_EQ(RefusalReason(refusal), reason) << refusal;
  ServerMetrics metrics;
  // Equal route and status share one counter, so these two calls must come out as a single line
  // with the value 2.
  metrics.CountRequest("/api/table", 200);
  metrics.CountRequest("/api/table", 200);
  // Quotes and backslashes end or alter a label value in the Prometheus text format, so both have
  // to be escaped on output.
  metrics.CountRequest("say \"hi\"\\", 404);
  const std::string text = metrics.Text(MetricsGauges{});
  EXPECT_NE(text.find("die_zepo_requests_total{route=\"/api/table\",status=\"200\"} 2\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("route=\"say \\\"hi\\\"\\\\\""), std::string::npos) << "escaped: " << text;
  EXPECT_EQ(text.find("die_zepo_rides_waiting"), std::string::npos)
      << "no queue without a database";
}

TEST(LimitedProcess, IsStoppedAtItsLimits) {
  ProcessLimits limits;
  // The busy loop uses processor time as fast as real time, so it meets the limit of 1 s long
  // before the 20 s of real time. Below, the figures are swapped for a sleeper, which uses next to
  // no processor time and can only meet the real one.
  limits.processorSeconds = 1;
  limits.realSeconds = 20;
  const auto spin = RunLimitedProcess("/bin/sh", {"-c", "while :; do :; done"}, {}, "", limits);
  EXPECT_EQ(spin.end, ProcessEnd::kOverLimit) << "processor time";
  limits.processorSeconds = 20;
  limits.realSeconds = 1;
  const auto start = std::chrono::steady_clock::now();
  const auto sleeper = RunLimitedProcess("/bin/sleep", {"30"}, {}, "", limits);
  EXPECT_EQ(sleeper.end, ProcessEnd::kOverLimit) << "real time";
  // Well below the 30 s the sleeper asked for, so the call stopped the process and did not just
  // wait for its end.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  // The swapped limits stay in force for the remaining runs. An exit code other than 0 is still an
  // ordinary end, and the code is passed on.
  const auto fine = RunLimitedProcess("/bin/sh", {"-c", "exit 3"}, {}, "", limits);
  EXPECT_EQ(fine.end, ProcessEnd::kExited);
  EXPECT_EQ(fine.exitCode, 3);
  // A program that cannot be executed has an end of its own, so it is not taken for one that ran
  // and exited with an error.
  EXPECT_EQ(RunLimitedProcess("/nonexistent/verifier", {}, {}, "", limits).end,
            ProcessEnd::kNotStarted);
  // The shell sends the signal to itself, as $$ is its own process id. SIGKILL must not be read as
  // a limit merely because a limit may be enforced with the same signal.
  EXPECT_EQ(RunLimitedProcess("/bin/sh", {"-c", "kill -KILL $$"}, {}, "", limits).end,
            ProcessEnd::kKilled)
      << "a signal nobody here sent is no limit of the ride's";
  EXPECT_EQ(RunLimitedProcess("/bin/sh", {"-c", "kill -SEGV $$"}, {}, "", limits).end,
            ProcessEnd::kKilled);
}

}  // namespace
