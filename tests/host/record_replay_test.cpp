// A run's input written with --record and played back with --replay reaches
// the PC at the same frames and ticks, byte for byte.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "driver_run.h"
#include "e2e/game_run.h"
#include "host/core/input_recording.h"
#include "host/desktop/frame_driver.h"
#include "support/test_pc.h"

namespace {

// One byte read from the keyboard port with the moment it was read. Equality covers the tick as
// well as the frame, so comparing two logs shows whether a replay hit the same instant and not
// only the same frame.
struct KeyByte {
  uint64_t frame;
  uint64_t tick;
  uint8_t byte;
  bool operator==(const KeyByte& other) const {
    return frame == other.frame && tick == other.tick && byte == other.byte;
  }
};

// Global because the interrupt handler is a plain function that can carry no state of its own.
// RunFrames empties it at its start, so a test that compares two runs has to copy it before the
// second.
std::vector<KeyByte> keyLog;

// Stands in for the game's keyboard handler: notes every byte of port 0x60.
void LogKeyboardInterrupt(pc::InterruptFrame&) {
  keyLog.push_back({pc::FrameNumber(), pc::Now(), pc::In(0x60)});
  // End of interrupt to the interrupt controller; without it the controller would hold back the
  // next keyboard interrupt and the log would stop after one byte.
  pc::Out(0x20, 0x20);
}

using testing_files::ReadWholeFile;

class RecordReplay : public ::testing::Test {
 protected:
  void SetUp() override { dir = testing_pc::ScratchDirectory("record-replay"); }

  // live: a window's keys, pressed while the given frame runs. Returns what
  // Finish said.
  std::string RunFrames(const FrameDriverSetup& setup,
                        const std::vector<std::pair<uint64_t, InputEvent>>& live = {}) {
    keyLog.clear();
    // Adds the events while their frame is already running, which is why they can reach the PC no
    // earlier than the frame after: one listed for frame 3 is logged in frame 4.
    auto pressLive = [&](FrameDriver& driver, uint64_t frame) {
      for (const auto& press : live) {
        if (press.first == frame) driver.AddLiveEvent(press.second);
      }
    };
    // Vector 9 is the keyboard's interrupt; hooking it sends every key byte of the run to
    // LogKeyboardInterrupt.
    return driver_run::RunDriver(setup, dir, pressLive,
                                 [] { pc::DosSetVector(9, LogKeyboardInterrupt); })
        .problems;
  }

  // Sets up a run of 12 frames, 0 to 11, that plays the script and records itself into the scratch
  // directory. The clock, arguments and build are fixed values, so tests can look for them in the
  // recording. A script that does not parse marks the test as failed but still yields a setup.
  FrameDriverSetup ScriptSetup(const std::string& script, const std::string& recordFile) {
    FrameDriverSetup setup;
    setup.frames = 12;
    InputScript parsed = ParseInputScript(script, "script");
    EXPECT_EQ(parsed.error, "");
    setup.script = parsed.events;
    setup.recordFile = (dir / recordFile).string();
    setup.recordingHeader = RecordingHeader{
        pc::DosTime{7, 15, 0, 25}, {"/v", "zwei Worte"}, GameBuild{"9.8.7", "00ff"}};
    return setup;
  }

  // A recording is itself a valid input script, since its header and tick lines are comments to
  // the script reader, so ScriptSetup can parse it unchanged. The ticks to check against and the
  // header then come from the recording. The header is dereferenced unchecked: the text passed in
  // must begin with a readable one.
  FrameDriverSetup ReplaySetup(const std::string& recording, const std::string& recordFile) {
    FrameDriverSetup setup = ScriptSetup(recording, recordFile);
    setup.expectedTicks = ReadRecordedTicks(recording);
    setup.recordingHeader = *ReadRecordingHeader(recording);
    return setup;
  }

  std::filesystem::path dir;
};

// Mixes keys, text and pad input so that a recording has to carry each kind. The second "key down
// a" without a release between is a held key repeating. The text is UTF-8 for "Grüß Gott".
const char* const kScript =
    "2 key tap left\n"
    "4 text Gr\xC3\xBC\xC3\x9F Gott\n"
    "5 pad connect\n"
    "5 pad x -0.25\n"
    "7 key down a\n"
    "7 key down a\n"
    "9 key up a\n"
    "11 pad button 1 down\n"
    "12 key tap esc\n";  // frame 12 never begins

TEST_F(RecordReplay, KeysReachThePcAtTheirFramesWithTheirPrefixes) {
  EXPECT_EQ(RunFrames(ScriptSetup(kScript, "first.rec")), "");
  std::vector<std::pair<uint64_t, uint8_t>> bytes;
  for (const KeyByte& key : keyLog) bytes.push_back({key.frame, key.byte});
  // Left is an extended key: 0xE0 comes before its make code 0x4B and again before its break code,
  // 0x4B + 0x80 = 0xCB. A tap is released one frame after its press, hence frames 2 and 3. The
  // text and the pad events leave no byte at the keyboard port.
  const std::vector<std::pair<uint64_t, uint8_t>> expected = {
      {2, 0xE0}, {2, 0x4B}, {3, 0xE0}, {3, 0xCB}, {7, 0x1E}, {7, 0x1E}, {9, 0x9E}};
  EXPECT_EQ(bytes, expected);
}

TEST_F(RecordReplay, AReplayDeliversTheRecordedInputAgain) {
  EXPECT_EQ(RunFrames(ScriptSetup(kScript, "first.rec")), "");
  // Copied now, because the replay's RunFrames clears the log.
  const std::vector<KeyByte> recordedKeys = keyLog;
  const std::string recording = ReadWholeFile(dir / "first.rec");

  auto header = ReadRecordingHeader(recording);
  ASSERT_TRUE(header);
  EXPECT_EQ(header->clock.hours, 7);
  EXPECT_EQ(header->clock.hundredths, 25);
  EXPECT_EQ(header->gameArguments, (std::vector<std::string>{"/v", "zwei Worte"}));
  // The text stays one line of UTF-8 under its own frame, not split into characters.
  EXPECT_NE(recording.find("\n4 text Gr\xC3\xBC\xC3\x9F Gott\n"), std::string::npos) << recording;
  EXPECT_EQ(recording.find("esc"), std::string::npos) << "frame 12 never began";

  EXPECT_EQ(RunFrames(ReplaySetup(recording, "second.rec")), "");
  EXPECT_EQ(keyLog, recordedKeys);
  // The replay is recorded too, and the two files must agree to the byte, which covers the header
  // and the tick lines besides the events.
  EXPECT_EQ(ReadWholeFile(dir / "second.rec"), recording);
}

TEST_F(RecordReplay, AReplayThatLeavesTheRecordedTicksSaysWhere) {
  EXPECT_EQ(RunFrames(ScriptSetup(kScript, "first.rec")), "");
  std::string recording = ReadWholeFile(dir / "first.rec");
  const std::string frame7 = "# frame 7 tick ";
  size_t at = recording.find(frame7);
  ASSERT_NE(at, std::string::npos);
  // Puts a digit in front of the recorded tick, so that 2514400 would read 12514400. The input
  // stays the same; only the expected time of frame 7 is wrong, and the report has to name that
  // frame.
  recording.insert(at + frame7.size(), "1");
  std::string problems = RunFrames(ReplaySetup(recording, "second.rec"));
  EXPECT_NE(problems.find("left the recorded run at frame 7"), std::string::npos) << problems;
}

TEST_F(RecordReplay, LiveKeysArriveAtTheNextFrameAndAreRecordedButNotDuringAReplay) {
  InputEvent right;
  right.kind = InputKind::kKeyDown;
  // Make code of the right arrow; the flag marks it as extended, which gives the 0xE0 in the
  // expected bytes.
  right.key = {0x4D, true};
  right.frame = 999;  // a window's event carries no frame of its own
  FrameDriverSetup live = ScriptSetup("", "live.rec");
  EXPECT_EQ(RunFrames(live, {{3, right}, {9, right}}), "");
  std::vector<std::pair<uint64_t, uint8_t>> bytes;
  for (const KeyByte& key : keyLog) bytes.push_back({key.frame, key.byte});
  // Pressed during frames 3 and 9, delivered in 4 and 10: the driver sets the frame and the
  // event's own 999 plays no part. Nothing is released, so there are no break codes.
  const std::vector<std::pair<uint64_t, uint8_t>> expected = {
      {4, 0xE0}, {4, 0x4D}, {10, 0xE0}, {10, 0x4D}};
  EXPECT_EQ(bytes, expected);
  const std::string recording = ReadWholeFile(dir / "live.rec");
  EXPECT_NE(recording.find("\n4 key down right\n"), std::string::npos) << recording;

  FrameDriverSetup replay = ReplaySetup(recording, "again.rec");
  replay.acceptLiveInput = false;
  // Left instead of right: if the press got through, it would add a line that the recording does
  // not have.
  right.key = {0x4B, true};
  EXPECT_EQ(RunFrames(replay, {{5, right}}), "");
  EXPECT_EQ(ReadWholeFile(dir / "again.rec"), recording)
      << "the key pressed during the replay is dropped";
}

TEST(RecordingHeader, KeepsEveryArgumentWhole) {
  // The header keeps the arguments on one line of text, so an empty argument, a space, a tab, a
  // percent sign and bytes above 127 are the ones that could be lost, split or misread.
  const std::vector<std::vector<std::string>> cases = {
      {}, {"/Radfahrt"}, {"", "a b", "100%", "tab\there", "\x84\x94\x81"}};
  for (const auto& arguments : cases) {
    RecordingHeader header{pc::DosTime{23, 59, 58, 99}, arguments, std::nullopt};
    auto back = ReadRecordingHeader(FormatRecordingHeader(header) + "\n1 key tap a\n");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->gameArguments, arguments);
    EXPECT_EQ(back->clock.seconds, 58);
  }
  // Refused in turn: no header line at all, an hour past 23, a percent sign followed by a single
  // digit, and a wrong word where "arguments" belongs.
  for (const char* bad : {"1 key tap a\n", "# die-zepo recording clock 25:00:00.00 arguments\n",
                          "# die-zepo recording clock 01:00:00.00 arguments %4\n",
                          "# die-zepo recording clock 01:00:00.00 args\n"}) {
    EXPECT_FALSE(ReadRecordingHeader(bad)) << bad;
  }
}

TEST(RecordingHeader, NamesTheBuildOnItsSecondLine) {
  const RecordingHeader header{
      pc::DosTime{7, 0, 0, 0}, {"/v"}, GameBuild{"1.0.0", "3f8c5c881137a0fb"}};
  // The formatted header ends without a line break, so whoever appends events has to add one, as
  // the calls below do.
  const std::string text = FormatRecordingHeader(header);
  EXPECT_EQ(text,
            "# die-zepo recording clock 07:00:00.00 arguments /v\n"
            "# build 1.0.0 data 3f8c5c881137a0fb");
  const auto back = ReadRecordingHeader(text + "\n# frame 3 tick 1077600\n3 key tap a\n");
  ASSERT_TRUE(back);
  ASSERT_TRUE(back->build);
  EXPECT_EQ(*back->build, *header.build);
  EXPECT_EQ(ParseInputScript(text + "\n3 key tap a\n", "rec").error, "")
      << "the build line is a comment to the script reader";
}

TEST(RecordingHeader, WithoutABuildLineNamesNoBuild) {
  const std::string clock = "# die-zepo recording clock 00:00:00.00 arguments\n";
  // A second line that is not a whole build line costs only the build: the clock and arguments
  // before it are still read. A missing hash, one word too many and a wrong keyword all count as
  // no build.
  for (const std::string& second :
       {std::string("# frame 54 tick 19396800\n"), std::string("# build 1.0.0\n"),
        std::string("# build 1.0.0 data\n"), std::string("# build 1.0.0 data ab cd\n"),
        std::string("# build 1.0.0 hash ab\n"), std::string("")}) {
    const auto header = ReadRecordingHeader(clock + second + "54 key down enter\n");
    ASSERT_TRUE(header) << second;
    EXPECT_FALSE(header->build) << second;
  }
}

TEST(RecordedEnd, IsTheFrameOfTheEndLine) {
  const std::string header = "# die-zepo recording clock 00:00:00.00 arguments\n";
  // Windows line ends are accepted and frame 0 is a valid end. The number has to be digits up to
  // the end of the line. The 19-digit one would still fit into 64 bits, whose largest value has 20
  // digits, so it is refused for its length and not for overflowing.
  const std::pair<std::string, std::optional<uint64_t>> cases[] = {
      {"3 key tap a\n# end frame 4200\n", 4200},
      {"3 key tap a\r\n# end frame 17\r\n", 17},
      {"# end frame 0\n", 0},
      {"3 key tap a\n", std::nullopt},
      {"# end frame\n", std::nullopt},
      {"# end frame 12x\n", std::nullopt},
      {"# end frame -5\n", std::nullopt},
      {"# end frame 1234567890123456789\n", std::nullopt},  // more digits than a frame has
      {"# the end frame 5\n", std::nullopt},
  };
  for (const auto& [tail, end] : cases) {
    EXPECT_EQ(ReadRecordedEnd(header + tail), end) << tail;
    EXPECT_EQ(ParseInputScript(header + tail, "rec").error, "") << "a comment to the script reader";
  }
}

TEST(RecordingHeader, TheShippedPerfectRideStillReads) {
  // The path comes from the source tree named at build time, so the test reads the very file that
  // ships.
  const std::string text =
      ReadWholeFile(std::filesystem::path(ZEPO_SOURCE_DIR) / "assets/replays/perfect-ride.rec");
  const auto header = ReadRecordingHeader(text);
  ASSERT_TRUE(header);
  // This recording names no build; reading must go on accepting that.
  EXPECT_FALSE(header->build);
  EXPECT_EQ(ParseInputScript(text, "perfect-ride.rec").error, "");
}

}  // namespace
