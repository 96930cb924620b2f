// The autopilot's difficulty profile: decisions gathered into stretches of 50
// map rows, listed from the start of the ride to the finish.
#include <gtest/gtest.h>

#include <string>

#include "difficulty_profile.h"

namespace {

TEST(DifficultyProfile, GathersDecisionsByStretchFromTheStartToTheFinish) {
  DifficultyProfile profile;
  profile.Note(1175, 81, 81);  // the start
  profile.Note(1150, 27, 81);  // the same stretch's first row
  profile.Note(1149, 40, 81);  // the next stretch
  profile.Note(49, 0, 81);     // the last one
  const std::string table = profile.Table();
  const std::string first = "| 1175–1150 | 2 | 67 % | 162 | 27 |\n";
  const std::string second = "| 1149–1100 | 1 | 49 % | 81 | 40 |\n";
  const std::string last = "| 49–0 | 1 | 0 % | 81 | 0 |\n";
  ASSERT_NE(table.find(first), std::string::npos) << table;
  ASSERT_NE(table.find(second), std::string::npos) << table;
  ASSERT_NE(table.find(last), std::string::npos) << table;
  EXPECT_LT(table.find(first), table.find(second));
  EXPECT_LT(table.find(second), table.find(last));
  EXPECT_EQ(table.find("| 1099"), std::string::npos) << "a stretch without decisions: " << table;
}

}  // namespace
