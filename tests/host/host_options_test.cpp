/*
 * Runs argument lists through ParseHostOptions and compares the ParsedOptions it returns. Two
 * value-parameterized suites hold the tables: accepted lines, checked field by field, and refused
 * lines, checked by a part of their message. An empty error string marks success, so the tests
 * that read options assert on it first. The remaining tests cover the address given to --submit
 * and the round trip of a time of day through ParseClock and FormatClock.
 */
#include "host/core/host_options.h"

#include <gtest/gtest.h>

namespace {

// One row of the accepted table, filled by position, so the order of the fields must match the
// rows below. The arguments start right after where a program name would stand.
struct GoodLine {
  std::vector<std::string> args;
  std::vector<std::string> gameArguments;
  bool headless;
  // No value means --frames was not given, which differs from a given 0: the row with --frames=0
  // expects 0.
  std::optional<uint64_t> frames;
  // Only the number of shots is compared, not their frames or file names.
  size_t shots;
  std::string input;
  int scale;
};

class GoodCommandLines : public ::testing::TestWithParam<GoodLine> {};

TEST_P(GoodCommandLines, SplitIntoHostOptionsAndGameArguments) {
  const GoodLine& line = GetParam();
  ParsedOptions parsed = ParseHostOptions(line.args);
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.options.gameArguments, line.gameArguments);
  // The flag is expected to follow from the list: set exactly when at least one argument is left
  // for the game.
  EXPECT_EQ(parsed.options.gameArgumentsGiven, !line.gameArguments.empty());
  EXPECT_EQ(parsed.options.headless, line.headless);
  EXPECT_EQ(parsed.options.frames, line.frames);
  EXPECT_EQ(parsed.options.shots.size(), line.shots);
  EXPECT_EQ(parsed.options.inputFile, line.input);
  EXPECT_EQ(parsed.options.scale, line.scale);
}

// Host options and game arguments may be mixed: "/v --frames 10 /Radfahrt" leaves "/v" and
// "/Radfahrt" in their order. A single dash, as in "-v", goes to the game. Two shots of frame 5
// both count, and the ending .PNG is as good as .png. Without --scale the scale is 3.
INSTANTIATE_TEST_SUITE_P(
    Table, GoodCommandLines,
    ::testing::Values(
        GoodLine{{}, {}, false, std::nullopt, 0, "", 3},
        GoodLine{{"/v"}, {"/v"}, false, std::nullopt, 0, "", 3},
        GoodLine{{"--headless", "/Radfahrt"}, {"/Radfahrt"}, true, std::nullopt, 0, "", 3},
        GoodLine{{"/v", "--frames", "10", "/Radfahrt"}, {"/v", "/Radfahrt"}, false, 10, 0, "", 3},
        GoodLine{{"--frames=0", "--headless"}, {}, true, 0, 0, "", 3},
        GoodLine{{"--input", "a b.txt", "-v"}, {"-v"}, false, std::nullopt, 0, "a b.txt", 3},
        GoodLine{{"--shot", "5:a.png", "--shot", "5:b.PNG", "--shot=700:dir/c.png"},
                 {},
                 false,
                 std::nullopt,
                 3,
                 "",
                 3},
        GoodLine{{"--scale", "1"}, {}, false, std::nullopt, 0, "", 1},
        GoodLine{{"--scale", "16", "--fullscreen"}, {}, false, std::nullopt, 0, "", 16}));

struct BadLine {
  std::vector<std::string> args;
  std::string message;  // a part of the error message
};

class BadCommandLines : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadCommandLines, AreRefusedWithAMessage) {
  ParsedOptions parsed = ParseHostOptions(GetParam().args);
  // A line that is wrongly accepted has an empty error, in which the expected part cannot be
  // found, so it fails here too.
  EXPECT_NE(parsed.error.find(GetParam().message), std::string::npos) << parsed.error;
}

// An option that follows is not taken as a value: "--frames --headless" lacks its count. Repeating
// is refused even with the same value, and also across the two spellings "--scale 2" and
// "--scale=3". The scales 0 and 17 lie just outside the range whose ends 1 and 16 the accepted
// table uses.
INSTANTIATE_TEST_SUITE_P(
    Table, BadCommandLines,
    ::testing::Values(BadLine{{"--window"}, "unknown option --window"},
                      BadLine{{"--Headless"}, "unknown option --Headless"},
                      BadLine{{"--frames"}, "--frames needs a frame count"},
                      BadLine{{"--frames", "--headless"}, "--frames needs a frame count"},
                      BadLine{{"--frames", "-3"}, "not '-3'"},
                      BadLine{{"--frames", "12x"}, "not '12x'"},
                      BadLine{{"--frames="}, "--frames needs"},
                      BadLine{{"--frames", "1", "--frames", "2"}, "--frames given twice"},
                      BadLine{{"--scale", "2", "--scale=3"}, "--scale given twice"},
                      BadLine{{"--trace", "a", "--trace", "a"}, "--trace given twice"},
                      BadLine{{"--headless=yes"}, "--headless takes no value"},
                      BadLine{{"--shot", "12"}, "FRAME:FILE.png"},
                      BadLine{{"--shot", "x:a.png"}, "FRAME:FILE.png"},
                      BadLine{{"--shot", "12:picture.bmp"}, "FRAME:FILE.png"},
                      BadLine{{"--shot", "12:.png"}, "FRAME:FILE.png"},
                      BadLine{{"--clock", "7:15:00.00"}, "HH:MM:SS.hh"},
                      BadLine{{"--clock", "24:00:00.00"}, "HH:MM:SS.hh"},
                      BadLine{{"--clock", "12:60:00.00"}, "HH:MM:SS.hh"},
                      BadLine{{"--scale", "0"}, "1..16"}, BadLine{{"--scale", "17"}, "1..16"},
                      BadLine{{"--input", "a", "--replay", "b"}, "cannot be used together"},
                      BadLine{{"--dir"}, "--dir needs DIR"},
                      BadLine{{"--submit", "127.0.0.1:8470"}, "a URL http://HOST:PORT"},
                      BadLine{{"--submit", "http://"}, "a URL http://HOST:PORT"},
                      BadLine{{"--submit", "http://a", "--replay", "b"}, "not a replay"},
                      BadLine{{"--ghost"}, "--ghost needs a recording FILE or best"},
                      BadLine{{"--ghost", "a.rec", "--ghost", "best"}, "--ghost given twice"}));

TEST(Submit, TakesTheOnlineTablesAddress) {
  for (const char* url : {"http://127.0.0.1:8470", "https://zepo.example/table"}) {
    ParsedOptions parsed = ParseHostOptions({"--submit", url, "--record", "ride.rec"});
    ASSERT_EQ(parsed.error, "") << url;
    EXPECT_EQ(parsed.options.submitUrl, url);
  }
}

TEST(Clock, ReadsAndWritesTheDosTimeOfDay) {
  struct Case {
    const char* text;
    uint8_t h, m, s, hs;
  };
  for (const Case& c : {Case{"00:00:00.00", 0, 0, 0, 0}, Case{"23:59:59.99", 23, 59, 59, 99},
                        Case{"07:05:09.01", 7, 5, 9, 1}}) {
    auto time = ParseClock(c.text);
    ASSERT_TRUE(time) << c.text;
    EXPECT_EQ(time->hours, c.h);
    EXPECT_EQ(time->minutes, c.m);
    EXPECT_EQ(time->seconds, c.s);
    EXPECT_EQ(time->hundredths, c.hs);
    // Writing must restore the leading zeros: 7, 5, 9 and 1 become "07:05:09.01" again.
    EXPECT_EQ(FormatClock(*time), c.text);
  }
  // The form is fixed: hundredths may not be missing or have three digits, and a letter or a wrong
  // separator is refused as well.
  for (const char* bad :
       {"", "00:00:00", "00:00:00.0a", "00-00-00.00", "00:00:00.000", "0a:00:00.00"}) {
    EXPECT_FALSE(ParseClock(bad)) << bad;
  }
}

}  // namespace
