// The soak's checks must catch the faults they are there for: each table
// below holds small traces and files that a sound game never leaves.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "soak/game_checks.h"

namespace {

// A screen shown for some frames; the last of them carries the values given.
struct Shown {
  std::string screen;
  // Says how the screen was left, going by the sound cases below: a title with 1 leads on to the
  // pages, with 2 to the highscores, with -1 to the exit.
  long long flowStatus = 0;
  // With deliveries it makes up the ride's score: 10 and 2 are expected in the table as 12.
  long long progress = 0;
  long long deliveries = 0;
  int frames = 3;
};

// Joins the screens into one trace whose frame numbers run on across them, so three screens of
// three frames each give frames 0 to 8. A screen given 0 frames adds no line, and its flowStatus
// is lost with it.
std::vector<testing_trace::TraceLine> TraceOf(const std::vector<Shown>& screens) {
  std::vector<testing_trace::TraceLine> trace;
  for (const Shown& shown : screens) {
    for (int i = 0; i < shown.frames; ++i) {
      testing_trace::TraceLine line;
      line.numbers["frame"] = static_cast<long long>(trace.size());
      line.texts["screen"] = shown.screen;
      // The status stands on the last line alone and the lines before it hold 0, while a ride
      // repeats its progress and deliveries on each line.
      line.numbers["flowStatus"] = i + 1 == shown.frames ? shown.flowStatus : 0;
      if (shown.screen == "ride") {
        line.numbers["progress"] = shown.progress;
        line.numbers["deliveries"] = shown.deliveries;
      }
      trace.push_back(line);
    }
  }
  return trace;
}

// Lays out one place of the table in 23 bytes: 21 for the name, then the score with its low byte
// first, so 300 becomes 0x2C 0x01. The string starts out all zeros, so a name of up to 20
// characters is ended by a zero without further work.
std::string Entry(const std::string& name, unsigned score) {
  std::string entry(23, '\0');
  entry.replace(0, name.size(), name);
  entry[21] = static_cast<char>(score & 0xFF);
  entry[22] = static_cast<char>(score >> 8);
  return entry;
}

// Keeps the entries in the order given, without sorting them, so that a case can hold rising
// scores. Fewer than eight are filled up with empty places to 8 * 23 = 184 bytes; more than eight
// would make the table too long.
std::string TableOf(const std::vector<std::pair<std::string, unsigned>>& entries) {
  std::string bytes;
  for (const auto& [name, score] : entries) bytes += Entry(name, score);
  while (bytes.size() < 184) bytes += Entry("", 0);
  return bytes;
}

// GoogleTest takes only letters, digits and underscores in a parameter's name and wants each name
// once per suite, so two descriptions must not differ in punctuation alone. "page 2 before page 1"
// becomes "page_2_before_page_1".
std::string CaseName(std::string what) {
  for (char& c : what) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return what;
}

const Shown kBanner{"banner"};
const Shown kTitleAnswered{"title", 1};
const Shown kTitleLeftAlone{"title", 2};
const Shown kTitleEsc{"title", -1};
const Shown kPageSkipped0{"instructions0", -1};
// Status -2 is a ride that ended by itself, where -1 stands for Esc. Progress 12 is short of the
// finish, so only the crash screen may follow.
const Shown kCrashedRide{"ride", -2, 12, 3};
const Shown kCrash{"crash", 2};
const Shown kResult{"result", 1};
const Shown kNameEntry{"nameEntry", 1};
const Shown kTable{"highscores", 2};

struct OrderCase {
  const char* what;
  std::vector<Shown> screens;
  bool sound;
};

class ScreenOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(ScreenOrder, IsJudgedByTheAttractCycleAndTheRideEnd) {
  const std::vector<std::string> faults = soak::ScreenOrderFaults(TraceOf(GetParam().screens));
  // The message is built only when the expectation fails, and that includes an unsound trace in
  // which no fault was found. The list is then empty, so front() needs the guard.
  EXPECT_EQ(faults.empty(), GetParam().sound) << (faults.empty() ? "" : faults.front());
}

// The sound traces also show that a trace may open on the banner or the title and may stop on any
// screen it has properly reached: "all pages read" ends on a title left with Esc, without an exit
// after it. The finish is pinned from both sides, as progress 99 may lead straight to the result
// and 98 may not.
INSTANTIATE_TEST_SUITE_P(
    Traces, ScreenOrder,
    ::testing::Values(
        OrderCase{"whole game",
                  {kBanner,
                   kTitleAnswered,
                   kPageSkipped0,
                   kCrashedRide,
                   kCrash,
                   kResult,
                   kNameEntry,
                   kTable,
                   kTitleLeftAlone,
                   kTable,
                   kTitleEsc,
                   {"exit", 2}},
                  true},
        OrderCase{"all pages read",
                  {kTitleAnswered,
                   {"instructions0", 1},
                   {"instructions1", 2},
                   {"instructions2", 1},
                   {"ride", -1},
                   kTitleEsc},
                  true},
        OrderCase{"finish without crash",
                  {kTitleAnswered, kPageSkipped0, {"ride", -2, 99, 40}, kResult, kTable},
                  true},
        OrderCase{"opens on a ride", {{"ride", -1}, kTitleEsc}, false},
        OrderCase{"page 2 before page 1",
                  {kTitleAnswered, {"instructions0", 1}, {"instructions2", 1}},
                  false},
        OrderCase{"crash without result",
                  {kTitleAnswered, kPageSkipped0, kCrashedRide, kCrash, kTable},
                  false},
        OrderCase{"name entry without result",
                  {kTitleAnswered, kPageSkipped0, kCrashedRide, kNameEntry},
                  false},
        OrderCase{"table straight after the ride",
                  {kTitleAnswered, kPageSkipped0, kCrashedRide, kTable},
                  false},
        OrderCase{"title answered but table shown", {kTitleAnswered, kTable}, false},
        OrderCase{
            "title left alone but pages shown", {kTitleLeftAlone, {"instructions0", 1}}, false},
        OrderCase{"Esc on the title without exit", {kTitleEsc, {"instructions0", 1}}, false},
        OrderCase{"skipped page leads to the next page",
                  {kTitleAnswered, kPageSkipped0, {"instructions1", 1}},
                  false},
        OrderCase{"Esc in the ride brings the crash",
                  {kTitleAnswered, kPageSkipped0, {"ride", -1}, kCrash},
                  false},
        OrderCase{"crashed ride back to the title",
                  {kTitleAnswered, kPageSkipped0, kCrashedRide, kTitleAnswered},
                  false},
        OrderCase{"result before the finish",
                  {kTitleAnswered, kPageSkipped0, {"ride", -2, 98, 4}, kResult},
                  false},
        OrderCase{"something after the exit", {kTitleEsc, {"exit", 2}, kTitleAnswered}, false}),
    [](const auto& tested) { return CaseName(tested.param.what); });

TEST(TraceLength, WantsEveryFrameOrAnExit) {
  const auto trace = TraceOf({kTitleEsc, {"exit", 0, 0, 0, 4}});  // 7 lines
  EXPECT_TRUE(soak::TraceLengthFaults(trace, 7).empty());
  EXPECT_TRUE(soak::TraceLengthFaults(trace, 50).empty());  // ended early, on the exit screen
  EXPECT_FALSE(soak::TraceLengthFaults(trace, 6).empty());  // more lines than frames
  // Six lines, the last of them on a page, so neither the count of 50 nor the exit screen can
  // excuse the end.
  const auto cut = TraceOf({kTitleAnswered, {"instructions0", 0}});
  EXPECT_FALSE(
      soak::TraceLengthFaults(cut, 50).empty());  // stopped short elsewhere: a hang or a crash
  auto gap = cut;
  // Leaves frames 0, 1, 3, 4 and 5. The limit passed next is the shortened length, so the count is
  // right and only the jump in the numbers can be the fault.
  gap.erase(gap.begin() + 2);
  EXPECT_FALSE(soak::TraceLengthFaults(gap, gap.size()).empty());
}

struct FileCase {
  const char* what;
  std::string bytes;
  bool sound;
};

class HighscoreFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(HighscoreFile, IsJudgedByItsBytes) {
  const std::vector<std::string> faults = soak::HighscoreFileFaults(GetParam().bytes);
  EXPECT_EQ(faults.empty(), GetParam().sound) << (faults.empty() ? "" : faults.front());
}

std::string WithByte(std::string bytes, size_t at, char value) {
  bytes[at] = value;
  return bytes;
}

// Sound at its limits: two equal scores may stand next to each other, and the third name fills
// bytes 0 to 19 of its entry, leaving byte 20 for the zero.
const std::string kSoundTable =
    TableOf({{"Die Zepo", 40}, {"Anna-Lena K.", 40}, {"iiiiiiiiiiiiiiiiiiii", 7}});

// The third entry starts at byte 2 * 23 = 46, so 46 + 20 is the one zero that ends its name. The
// last two cases test both directions of the rule that a name and a score above 0 go together.
INSTANTIATE_TEST_SUITE_P(
    Files, HighscoreFile,
    ::testing::Values(FileCase{"sound", kSoundTable, true},
                      FileCase{"empty places only", std::string(184, '\0'), true},
                      FileCase{"one byte short", kSoundTable.substr(0, 183), false},
                      FileCase{"one byte long", kSoundTable + '\0', false},
                      FileCase{"scores rising", TableOf({{"Max", 5}, {"Moritz", 6}}), false},
                      FileCase{"name without its zero", WithByte(kSoundTable, 46 + 20, 'i'), false},
                      FileCase{"umlaut in a name", TableOf({{"M\x81ller", 9}}), false},
                      FileCase{"digit in a name", TableOf({{"R2D2", 9}}), false},
                      FileCase{"score without a name", TableOf({{"", 9}}), false},
                      FileCase{"name without a score", TableOf({{"Leer", 0}}), false}),
    [](const auto& tested) { return CaseName(tested.param.what); });

// The ride always ends in a crash here, so progress has to stay below the finish for the screens
// to make sense. The caller adds what follows the result.
std::vector<Shown> RideToResult(long long progress, long long deliveries) {
  return {kTitleAnswered, kPageSkipped0, {"ride", -2, progress, deliveries}, kCrash, kResult};
}

TEST(ExpectedHighscores, FollowsEveryRideThroughItsNameEntry) {
  std::vector<Shown> screens = RideToResult(10, 2);  // score 12
  screens.insert(screens.end(), {kNameEntry, kTable});
  // A score of 0 earns no place even in an empty table, so the highscores follow the result
  // directly.
  const auto second = RideToResult(0, 0);  // score 0: no entry
  screens.insert(screens.end(), second.begin(), second.end());
  screens.push_back(kTable);
  const auto third = RideToResult(3, 1);  // score 4, still open when the run ended
  screens.insert(screens.end(), third.begin(), third.end());
  // No screen follows this name entry, so it counts as open although its last line already carries
  // status 1. Its 4 is therefore expected in unfinishedEntry and not among the scores.
  screens.push_back(kNameEntry);

  std::vector<std::string> faults;
  const soak::ExpectedTable expected = soak::ExpectedHighscores(TraceOf(screens), faults);
  // front() is reached only if the expectation fails, which means there is a fault to print.
  EXPECT_TRUE(faults.empty()) << faults.front();
  EXPECT_EQ(expected.scores, (std::vector<uint16_t>{12, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(expected.unfinishedEntry, 4);

  EXPECT_TRUE(soak::HighscoreScoreFaults(TableOf({{"Anna", 12}}), expected).empty());
  // Both files pass because the open entry of 4 may or may not have been saved. The 12 is settled,
  // so 13 in its place or no file at all is a fault.
  EXPECT_TRUE(soak::HighscoreScoreFaults(TableOf({{"Anna", 12}, {"Ben", 4}}), expected).empty());
  EXPECT_FALSE(soak::HighscoreScoreFaults(TableOf({{"Anna", 13}}), expected).empty());
  EXPECT_FALSE(soak::HighscoreScoreFaults("", expected).empty());
}

TEST(ExpectedHighscores, NamesAResultThatSkipsOrGrantsTheEntryWrongly) {
  struct Case {
    long long progress;
    bool entered;
  };
  // One case grants a name entry for score 0, the other withholds it for 5, which beats the 0 in
  // the eighth place of a fresh table. Each must give exactly one fault, so a mistake is not
  // reported twice.
  for (const Case& c : {Case{0, true}, Case{5, false}}) {
    std::vector<Shown> screens = RideToResult(c.progress, 0);
    screens.push_back(c.entered ? kNameEntry : kTable);
    std::vector<std::string> faults;
    soak::ExpectedHighscores(TraceOf(screens), faults);
    EXPECT_EQ(faults.size(), 1u) << "progress " << c.progress;
  }
}

}  // namespace
