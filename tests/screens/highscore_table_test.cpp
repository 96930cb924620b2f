// Where a score lands in the table of eight, and how the table moves for it.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "screens/highscores.h"
#include "screens/screens_reset.h"

namespace {

// Fills the table with the scores, best first, naming each entry by its index.
void FillTable(std::initializer_list<uint16_t> scores) {
  // The reset empties the entries that a short list does not reach. The list must not be longer
  // than the table.
  ResetScreensSubsystem();
  int i = 0;
  for (uint16_t s : scores) {
    std::string name = "E" + std::to_string(i);
    std::strcpy(HighscoreTable[i].name, name.c_str());
    HighscoreTable[i].score = s;
    ++i;
  }
}

std::vector<std::string> Names() {
  std::vector<std::string> names;
  // Reads up to the terminator, so bytes behind it do not take part in a comparison.
  for (const HighscoreEntry& e : HighscoreTable) names.emplace_back(e.name);
  return names;
}

std::vector<uint16_t> Scores() {
  std::vector<uint16_t> scores;
  // push_back takes a reference; the braces hand it a copy instead of the member itself.
  for (const HighscoreEntry& e : HighscoreTable) scores.push_back(uint16_t{e.score});
  return scores;
}

struct PlaceCase {
  const char* what;
  // The list only refers to its numbers. They live as long as the cases array initialised with
  // them, so a copy of a PlaceCase must not outlive that array.
  std::initializer_list<uint16_t> table;
  uint16_t score;
  int16_t index;  // -1: no place
};

TEST(HighscorePlace, TakesTheFirstEntryThatIsNotHigher) {
  // The place is the first entry not higher than the score: 80 against 90, 80, 80 gives 1. A score
  // of 0 gets no place, even where the entries are 0 as well.
  const PlaceCase cases[] = {
      {"empty table", {}, 5, 0},
      {"empty table, score 0", {}, 0, -1},
      {"above two older equal scores", {90, 80, 80, 70, 60, 50, 40, 30}, 80, 1},
      {"equal to the eighth", {90, 80, 70, 60, 50, 40, 30, 20}, 20, 7},
      {"one below the eighth", {90, 80, 70, 60, 50, 40, 30, 20}, 19, -1},
      {"best of all", {90, 80, 70, 60, 50, 40, 30, 20}, 200, 0},
      {"full table of zeros, score 0", {0, 0, 0, 0, 0, 0, 0, 0}, 0, -1},
      {"compared unsigned", {40000, 300, 0, 0, 0, 0, 0, 0}, 50000, 0},
  };
  for (const PlaceCase& c : cases) {
    FillTable(c.table);
    EXPECT_EQ(HighscorePlaceIndex(c.score), c.index) << c.what;
  }
}

TEST(HighscoreInsert, NewScoreGoesAboveOlderEqualScoresAndTheLastDropsOut) {
  // The new 40 takes index 1, E1 to E6 move down by one, and E7 with the second 5 drops out.
  FillTable({50, 40, 40, 30, 20, 10, 5, 5});
  char name[21] = "New";
  EXPECT_EQ(InsertHighscore(40, name), 1);
  EXPECT_EQ(Scores(), (std::vector<uint16_t>{50, 40, 40, 40, 30, 20, 10, 5}));
  EXPECT_EQ(Names(), (std::vector<std::string>{"E0", "New", "E1", "E2", "E3", "E4", "E5", "E6"}));
}

TEST(HighscoreInsert, EqualToTheLastReplacesItWhenTheSeventhIsHigher) {
  FillTable({80, 70, 60, 50, 40, 30, 20, 10});
  char name[21] = "Last";
  // Index 7 is the last place, so no entry has to move and E6 stays where it was.
  EXPECT_EQ(InsertHighscore(10, name), 7);
  EXPECT_EQ(Names().back(), "Last");
  EXPECT_EQ(Names()[6], "E6");
}

TEST(HighscoreInsert, FirstScoreIntoAnEmptyTableLeavesSevenEmptyPlaces) {
  ResetScreensSubsystem();
  char name[21] = "Die Zepo";
  EXPECT_EQ(InsertHighscore(1, name), 0);
  HighscoreEntry expected[kHighscoreEntries] = {};
  std::strcpy(expected[0].name, "Die Zepo");
  expected[0].score = 1;
  // Compares whole entries, so bytes left over behind a terminator would be noticed too.
  EXPECT_EQ(std::memcmp(HighscoreTable, expected, sizeof expected), 0);
}

TEST(HighscoreInsert, CopiesTwentyNameBytesAndKeepsEveryTerminator) {
  FillTable({9, 8, 7, 6, 5, 4, 3, 2});
  // Twenty letters and the terminator fill the 21 bytes exactly.
  char name[21] = "ABCDEFGHIJKLMNOPQRST";
  EXPECT_EQ(InsertHighscore(100, name), 0);
  EXPECT_EQ(std::string(HighscoreTable[0].name), "ABCDEFGHIJKLMNOPQRST");
  for (const HighscoreEntry& e : HighscoreTable) EXPECT_EQ(e.name[20], '\0');
  EXPECT_EQ(Names()[1], "E0");
}

}  // namespace
