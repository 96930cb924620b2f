// The rides kept beside the highscore table: which one is the best, and
// what is not a kept ride at all.
#include "host/core/kept_rides.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Gives a test its own folder under the temporary directory, named after the test, so that tests
// do not see one another's rides.
class KeptRides : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("die-zepo-kept-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an aborted earlier run may have left, since a leftover ride could win over those
    // a test puts in.
    fs::remove_all(folder_);
    fs::create_directories(folder_ / kKeptRidesFolder);
  }
  void TearDown() override { fs::remove_all(folder_); }
  void Put(const std::string& name, const std::string& bytes) {
    // The stream is a temporary, so the file is closed at the end of the statement and complete
    // before Best reads it.
    std::ofstream(folder_ / kKeptRidesFolder / name, std::ios::binary) << bytes;
  }
  // Folds result and error into one string, recording and table joined by "|", so that a refusal
  // shows its reason when a comparison fails.
  std::string Best() {
    std::string error;
    const std::optional<GhostRecording> best = BestKeptRide(folder_.string(), error);
    return best ? best->text + "|" + best->highscores : "refused: " + error;
  }
  fs::path folder_;
};

// The score stands before the dash. "b" and "c" tie at 155, and the smaller second number, 2000
// against 9000, decides for "c"; "d" has the smallest number but only 99 points.
TEST_F(KeptRides, TheHighestScoreAndOfEqualOnesTheEarliest) {
  Put("00120-0000001000.rec", "a");
  Put("00155-0000009000.rec", "b");
  Put("00155-0000002000.rec", "c");
  Put("00155-0000002000.hi", "table c");
  Put("00099-0000000500.rec", "d");
  EXPECT_EQ(Best(), "c|table c");
}

TEST_F(KeptRides, WhatIsNoKeptRideIsPassedOver) {
  Put("00300-0000001000.txt", "not a recording's name");
  Put("300-1.rec", "too few digits");
  Put("0030x-0000001000.rec", "no score");
  // A directory with a well-formed name and the highest score must not be chosen.
  fs::create_directories(folder_ / kKeptRidesFolder / "00400-0000001000.rec");
  Put("00010-0000001000.rec", "the only one");
  EXPECT_EQ(Best(), "the only one|") << "without its table, the game's own";
  fs::remove(folder_ / kKeptRidesFolder / "00010-0000001000.rec");
  EXPECT_NE(Best().find("no ride of the local highscore table is kept"), std::string::npos)
      << Best();
}

TEST_F(KeptRides, KeptRideIsTheBestAfterwards) {
  std::string error;
  ASSERT_TRUE(KeepRide(folder_.string(), 77, 4321, "the session", "the table", error)) << error;
  EXPECT_TRUE(fs::exists(folder_ / kKeptRidesFolder / "00077-0000004321.rec"));
  EXPECT_EQ(Best(), "the session|the table");
  // A missing folder has to give the same message as one without rides.
  fs::remove_all(folder_ / kKeptRidesFolder);
  EXPECT_NE(Best().find("no ride of the local highscore table is kept"), std::string::npos);
}

// The change from name entry to the highscores counts once, although name entry lasts two frames.
// The later highscores follow the result screen directly and add nothing.
TEST(TableEntry, EnteredOnceWhenTheNameEntryEnds) {
  TableEntryWatch watch;
  GameSnapshot game{};
  int entered = 0;
  for (GameScreen screen : {GameScreen::kRide, GameScreen::kResult, GameScreen::kNameEntry,
                            GameScreen::kNameEntry, GameScreen::kHighscores, GameScreen::kTitle,
                            GameScreen::kRide, GameScreen::kResult, GameScreen::kHighscores}) {
    game.screen = screen;
    game.score = 42;
    entered += watch.Entered(game);
  }
  EXPECT_EQ(entered, 1) << "a ride that does not enter the table is no entry";
  EXPECT_EQ(watch.score(), 42);
}

}  // namespace
