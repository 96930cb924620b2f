/*
 * Turns game snapshots into trace lines, one flat JSON object for each frame, and checks what they
 * hold. Outside a ride the line is compared as text, which fixes the order of its fields too. The
 * other lines are read back with the test support's own small parser, whose refusals are tested at
 * the end because other checks rely on it.
 */
#include "host/core/trace_line.h"

#include <gtest/gtest.h>

#include "e2e/game_run.h"

namespace {

TEST(TraceLine, OutsideARideHoldsFrameScreenAndStatus) {
  GameSnapshot snapshot{};
  snapshot.screen = GameScreen::kHighscores;
  snapshot.flowStatus = -1;
  snapshot.speed = 55;  // not shown outside a ride
  EXPECT_EQ(FormatTraceLine(4711, snapshot),
            "{\"frame\":4711,\"screen\":\"highscores\",\"flowStatus\":-1}");
}

TEST(TraceLine, DuringARideHoldsEveryRideField) {
  GameSnapshot snapshot{};
  snapshot.screen = GameScreen::kRide;
  // This flag together with the ride screen is what brings in the ride's fields.
  snapshot.inRide = true;
  snapshot.flowStatus = 0;
  snapshot.roadPosition = 2400000;
  // The values sit at the ends of the signed and unsigned 16-bit ranges, so a field formatted with
  // the wrong sign or width would show: 65535 must not turn into -1.
  snapshot.viewY = 65535;
  snapshot.speed = -640;
  snapshot.targetSpeed = 32767;
  snapshot.progress = 99;
  snapshot.riderX = -32768;
  snapshot.lean = -7;
  snapshot.leanFrame = 3;
  snapshot.deliveries = 12;
  snapshot.hitCount = 65535;
  const std::string line = FormatTraceLine(1, snapshot);
  auto parsed = testing_trace::ParseTraceLine(line);
  ASSERT_TRUE(parsed) << line;
  EXPECT_EQ(parsed->Text("screen"), "ride");
  const std::pair<const char*, long long> fields[] = {
      {"frame", 1},    {"flowStatus", 0},      {"roadPosition", 2400000}, {"viewY", 65535},
      {"speed", -640}, {"targetSpeed", 32767}, {"progress", 99},          {"riderX", -32768},
      {"lean", -7},    {"leanFrame", 3},       {"deliveries", 12},        {"hitCount", 65535},
  };
  for (const auto& field : fields)
    EXPECT_EQ(parsed->Number(field.first), field.second) << field.first;
  // Twelve numbers and the screen's name: a field added to the line without being listed above
  // fails here.
  EXPECT_EQ(parsed->numbers.size() + parsed->texts.size(), 13u);
}

TEST(TraceLine, EveryScreenHasItsName) {
  const std::pair<GameScreen, const char*> screens[] = {
      {GameScreen::kBanner, "banner"},
      {GameScreen::kTitle, "title"},
      {GameScreen::kHighscores, "highscores"},
      {GameScreen::kInstructions0, "instructions0"},
      {GameScreen::kInstructions1, "instructions1"},
      {GameScreen::kInstructions2, "instructions2"},
      {GameScreen::kRide, "ride"},
      {GameScreen::kCrash, "crash"},
      {GameScreen::kResult, "result"},
      {GameScreen::kNameEntry, "nameEntry"},
      {GameScreen::kExit, "exit"},
  };
  for (const auto& screen : screens) {
    GameSnapshot snapshot{};
    snapshot.screen = screen.first;
    // The parse result is dereferenced unchecked, so this relies on the line being well formed, as
    // the ride test asserts.
    EXPECT_EQ(testing_trace::ParseTraceLine(FormatTraceLine(0, snapshot))->Text("screen"),
              screen.second);
  }
}

TEST(TraceLineReader, RefusesWhatIsNotAFlatObject) {
  // Covers cut-off objects, a missing value, a trailing comma, text after the end, a missing
  // comma, an open string and a minus sign without digits.
  for (const char* bad : {"", "[]", "{", "{\"a\"}", "{\"a\":}", "{\"a\":1,}", "{\"a\":1} x",
                          "{\"a\":1 \"b\":2}", "{\"a\":\"x}", "{\"a\":-}"}) {
    EXPECT_FALSE(testing_trace::ParseTraceLine(bad)) << bad;
  }
  // Spaces around every token are allowed, and an escaped quote does not end the string.
  auto spaced = testing_trace::ParseTraceLine(" { \"a\" : -3 , \"b\" : \"q\\\"z\" } ");
  ASSERT_TRUE(spaced);
  EXPECT_EQ(spaced->Number("a"), -3);
  EXPECT_EQ(spaced->Text("b"), "q\"z");
}

}  // namespace
