// The order of screens over whole games, read from the trace of headless runs.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "e2e/game_run.h"

namespace {

struct Segment {
  std::string screen;
  long long first;
  long long last;
  long long Length() const { return last - first + 1; }
};

// Consecutive trace lines of the same screen, folded into one segment each.
// The frames of start-up, still in the text mode of the DOS prompt, are the
// banner's; they are dropped unless asked for.
std::vector<Segment> Segments(const e2e::GameRun& run, bool keepBanner = false) {
  std::vector<Segment> segments;
  for (const testing_trace::TraceLine& line : run.trace) {
    const std::string screen = line.Text("screen");
    const long long frame = line.Number("frame");
    if (segments.empty() || segments.back().screen != screen) {
      segments.push_back({screen, frame, frame});
    } else {
      segments.back().last = frame;
    }
  }
  if (!keepBanner && !segments.empty() && segments.front().screen == "banner") {
    segments.erase(segments.begin());
  }
  return segments;
}

std::vector<std::string> Screens(const std::vector<Segment>& segments) {
  std::vector<std::string> screens;
  for (const Segment& s : segments) screens.push_back(s.screen);
  return screens;
}

// The first n screens shown (fewer when the run showed fewer).
std::vector<std::string> FirstScreens(const std::vector<Segment>& segments, size_t n) {
  std::vector<std::string> screens = Screens(segments);
  if (screens.size() > n) screens.resize(n);
  return screens;
}

// Enter on the title once it has faded in, Esc on the first instruction page:
// the ride begins at about frame 285.
constexpr char kIntoTheRide[] =
    "100 key down enter\n104 key up enter\n"
    "260 key down esc\n264 key up esc\n";

e2e::GameRun RunScript(const std::string& input, uint64_t frames,
                       std::vector<std::string> gameArgs = {}) {
  e2e::GameRunOptions options;
  options.input = input;
  options.frames = frames;
  options.gameArgs = std::move(gameArgs);
  return e2e::RunGame(options);
}

// A wait loop of `budget` passes with a fade in and a fade out of 33 frames
// each takes this many frames, give or take the frames of opening the window.
constexpr long long kFade = 33;
bool LastsAbout(const Segment& s, long long budget) {
  const long long expected = budget + 2 * kFade;
  return s.Length() >= expected - 2 && s.Length() <= expected + 4;
}

TEST(ScreenOrder, TitleAndHighscoreTableAlternateWhileNobodyAnswers) {
  const e2e::GameRun run = RunScript("", 2500);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto segments = Segments(run);
  ASSERT_GE(segments.size(), 4u);
  const std::vector<std::string> expected = {"title", "highscores", "title", "highscores"};
  EXPECT_EQ(FirstScreens(segments, 4), expected);
  EXPECT_TRUE(LastsAbout(segments[0], 420)) << "title lasted " << segments[0].Length();
  EXPECT_TRUE(LastsAbout(segments[1], 420)) << "table lasted " << segments[1].Length();
  EXPECT_TRUE(LastsAbout(segments[2], 420)) << "title lasted " << segments[2].Length();
  for (const Segment& s : segments) EXPECT_NE(s.screen, "ride");
}

TEST(ScreenOrder, EnterThenEscOnTheFirstPageStartsTheRideAtOnce) {
  const e2e::GameRun run = RunScript(kIntoTheRide, 600);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::string> expected = {"title", "instructions0", "ride"};
  EXPECT_EQ(FirstScreens(Segments(run), 3), expected);
}

TEST(ScreenOrder, PagesLeftAloneLeadToTheRideAfterTheirBudgets) {
  const e2e::GameRun run = RunScript("100 key down enter\n104 key up enter\n", 5200);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto segments = Segments(run);
  const std::vector<std::string> expected = {"title", "instructions0", "instructions1",
                                             "instructions2", "ride"};
  ASSERT_GE(segments.size(), 5u);
  EXPECT_EQ(FirstScreens(segments, 5), expected);
  for (int page = 1; page <= 3; ++page) {
    EXPECT_TRUE(LastsAbout(segments[page], 1400)) << "page lasted " << segments[page].Length();
  }
}

TEST(ScreenOrder, EscInARideGoesBackToTheTitleAndTheNextRideStartsAtTheBeginning) {
  const e2e::GameRun run = RunScript(std::string(kIntoTheRide) +
                                         "600 key down esc\n604 key up esc\n"
                                         "760 key down enter\n764 key up enter\n"
                                         "900 key down esc\n904 key up esc\n",
                                     1100);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto segments = Segments(run);
  const std::vector<std::string> expected = {"title", "instructions0", "ride",
                                             "title", "instructions0", "ride"};
  ASSERT_EQ(FirstScreens(segments, 6), expected);
  // No crash, result or table after Esc; the road had moved by then, and the
  // next ride starts again at the start of the road.
  EXPECT_EQ(run.trace[segments[2].last].Number("flowStatus"), -1);
  EXPECT_LT(run.trace[segments[2].last].Number("viewY"), 37232);
  EXPECT_EQ(run.trace[segments[5].first].Number("viewY"), 37232);
  EXPECT_EQ(run.trace[segments[5].first].Number("roadPosition"), 2382848);
}

TEST(ScreenOrder, ACrashShowsCrashResultAndTableThenTheTitle) {
  // Steering hard left from the start runs the bicycle into whatever lines the road.
  const e2e::GameRun run = RunScript(std::string(kIntoTheRide) + "400 key down left\n", 4000);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto segments = Segments(run);
  const std::vector<std::string> expected = {"title",  "instructions0", "ride", "crash",
                                             "result", "highscores",    "title"};
  ASSERT_GE(segments.size(), expected.size());
  EXPECT_EQ(FirstScreens(segments, expected.size()), expected);
  const Segment& ride = segments[2];
  EXPECT_TRUE(run.trace[ride.last].Number("flowStatus") == -2 ||
              run.trace[ride.last].Number("flowStatus") == -3);
}

TEST(ScreenOrder, AFinishedTestRideShowsResultNameEntryAndTableButNoCrash) {
  // In test-ride mode nothing ends the ride before the finish; the result
  // screen runs out its 30 seconds, then the name entry waits for Enter.
  const e2e::GameRun run =
      RunScript(std::string(kIntoTheRide) + "14000 key down enter\n14004 key up enter\n", 14700,
                {"/Radfahrt"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto segments = Segments(run);
  const std::vector<std::string> expected = {"title",     "instructions0", "ride", "result",
                                             "nameEntry", "highscores",    "title"};
  ASSERT_EQ(FirstScreens(segments, expected.size()), expected);
  const testing_trace::TraceLine& end = run.trace[segments[2].last];
  EXPECT_EQ(end.Number("progress"), 99);
  EXPECT_EQ(end.Number("speed"), 0);
  EXPECT_TRUE(LastsAbout(segments[3], 2100)) << "result lasted " << segments[3].Length();
  // The finished ride entered the table under the default name.
  const std::string table = run.HighscoreFile();
  ASSERT_EQ(table.size(), 184u);
  EXPECT_EQ(table.substr(0, 9), std::string("Die Zepo\0", 9));
}

TEST(ScreenOrder, EscOnTheTitleShowsTheCreditsAndEndsTheProgram) {
  const e2e::GameRun run = RunScript("100 key down esc\n104 key up esc\n", 3000);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const auto segments = Segments(run);
  const std::vector<std::string> expected = {"title", "exit"};
  EXPECT_EQ(Screens(segments), expected);
  // The exit screen waits its 700 frames and the program returns to DOS well
  // before the frame limit.
  EXPECT_TRUE(LastsAbout(segments[1], 700)) << "exit lasted " << segments[1].Length();
  EXPECT_LT(static_cast<long long>(run.trace.size()), 3000);
}

TEST(CommandLine, VersionSwitchPrintsTheBannerAndWaitsThreeSeconds) {
  const e2e::GameRun run = RunScript("", 400, {"/v"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out.rfind("Die Zepo V1.00  vom 12.03.1996  17.30 Uhr  \n\r", 0), 0u) << run.out;
  const auto segments = Segments(run, true);
  ASSERT_GE(segments.size(), 2u);
  EXPECT_EQ(segments[0].screen, "banner");
  // 210 retraces of the banner, then the few of start-up.
  EXPECT_GE(segments[0].Length(), 210);
  EXPECT_LE(segments[0].Length(), 216);
  EXPECT_EQ(segments[1].screen, "title");
}

TEST(CommandLine, OnlyTheExactFirstArgumentCounts) {
  const std::vector<std::vector<std::string>> notTheSwitch = {
      {"/V"}, {"-v"}, {"/v2"}, {"/radfahrt"}, {"x", "/v"}};
  for (const auto& args : notTheSwitch) {
    const e2e::GameRun run = RunScript("", 60, args);
    ASSERT_EQ(run.exitCode, 0) << args[0] << ": " << run.err;
    EXPECT_EQ(run.out, "") << args[0];
    ASSERT_FALSE(run.trace.empty());
    EXPECT_EQ(run.trace.back().Text("screen"), "title") << args[0];
  }
}

}  // namespace
