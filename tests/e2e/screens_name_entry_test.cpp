// The highscore name entry after a crash, typed as text in an input script,
// and the bytes of DIE_ZEPO.HI it leaves.
#include <gtest/gtest.h>

#include <string>

#include "e2e/game_run.h"

namespace {

// Title answered, first page left with Esc: the ride starts at once and runs
// straight on until the road's first obstacle.
constexpr char kRideToACrash[] =
    "100 key tap enter\n"
    "260 key tap esc\n";

// The first frame that shows the screen, -1 when none does.
long long FirstFrame(const e2e::GameRun& run, const std::string& screen) {
  for (const testing_trace::TraceLine& line : run.trace) {
    if (line.Text("screen") == screen) return line.Number("frame");
  }
  return -1;
}

// The score of the ride: deliveries plus progress in its last frame.
long long RideScore(const e2e::GameRun& run) {
  long long score = -1;
  for (const testing_trace::TraceLine& line : run.trace) {
    if (line.Text("screen") == "ride") score = line.Number("deliveries") + line.Number("progress");
  }
  return score;
}

std::string Entry(const std::string& name, long long score) {
  std::string entry(23, '\0');
  entry.replace(0, name.size(), name);
  entry[21] = static_cast<char>(score & 0xFF);
  entry[22] = static_cast<char>((score >> 8) & 0xFF);
  return entry;
}

class NameEntryRun : public ::testing::Test {
 protected:
  // Rides into the crash once and learns when the name entry opens.
  void SetUp() override {
    e2e::GameRunOptions options;
    options.input = kRideToACrash;
    options.frames = 6000;
    const e2e::GameRun run = e2e::RunGame(options);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_GE(FirstFrame(run, "crash"), 0) << "the ride never crashed";
    score = RideScore(run);
    nameEntry = FirstFrame(run, "nameEntry");
    ASSERT_GT(score, 0);
    ASSERT_GE(nameEntry, 0) << "a score of " << score << " brought no name entry";
  }

  // The same ride with the name typed once the entry has faded in.
  e2e::GameRun TypeName(const std::string& typed, const std::string& endKey,
                        const std::optional<std::string>& highscores) {
    e2e::GameRunOptions options;
    options.input = std::string(kRideToACrash) + std::to_string(nameEntry + 45) + " text " + typed +
                    "\n" + std::to_string(nameEntry + 70) + " key tap " + endKey + "\n";
    options.frames = static_cast<uint64_t>(nameEntry + 200);
    options.highscores = highscores;
    return e2e::RunGame(options);
  }

  long long score = 0;
  long long nameEntry = -1;
};

TEST_F(NameEntryRun, FirstEntryCreatesTheFileWithSevenEmptyPlaces) {
  const e2e::GameRun run = TypeName("Zepo Fan", "enter", std::nullopt);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_GT(FirstFrame(run, "highscores"), nameEntry);
  std::string expected = Entry("Zepo Fan", score);
  for (int i = 1; i < 8; ++i) expected += std::string(23, '\0');
  EXPECT_EQ(run.HighscoreFile(), expected);
}

TEST_F(NameEntryRun, EscKeepsTheNameAndTheEntryGoesAboveOlderEqualScores) {
  std::string old = Entry("Oben", score + 10) + Entry("Gleich", score);
  for (int i = 2; i < 7; ++i) old += Entry("Vorher", score);
  old += Entry("Letzter", score);
  const e2e::GameRun run = TypeName("Zepo-Fahrer", "esc", old);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  std::string expected =
      Entry("Oben", score + 10) + Entry("Zepo-Fahrer", score) + Entry("Gleich", score);
  for (int i = 3; i < 8; ++i) expected += Entry("Vorher", score);
  EXPECT_EQ(run.HighscoreFile(), expected);
}

TEST_F(NameEntryRun, DigitsAreRefusedAndAnEmptyNameBecomesDieZepo) {
  const e2e::GameRun run = TypeName("2026", "enter", std::nullopt);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.HighscoreFile().substr(0, 23), Entry("Die Zepo", score));
}

}  // namespace
