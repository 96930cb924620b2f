// Every emulated tick is part of the game: recordings carry ticks, and where
// each tick falls decides what the adapter holds at every retrace. This test
// rides a whole test ride and the shipped perfect ride through the host core,
// as the headless program does, and folds frame by frame every port write the
// game makes with its tick, the tick of the retrace, the trace line, the
// console output and the whole adapter (four planes, DAC, start address, line
// offset, mode) into one digest per second of emulated time. The digests must be those in
// emulated_ticks.golden: a tick that moves shows as the first second whose digest differs.
//
// The record of each run is also written to <build>/emulated_ticks/NAME.record;
// after a deliberate change to the game's behaviour it replaces its part of
// the golden file.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "flow/game.h"
#include "host/core/host_options.h"
#include "host/desktop/frame_driver.h"
#include "host/desktop/run_plan.h"
#include "platform/pc.h"
#include "support/file_bytes.h"

namespace {

namespace fs = std::filesystem;

constexpr uint64_t kFramesPerDigest = pc::kFramesPerSecond;
constexpr size_t kPlaneBytes = 65536;
constexpr size_t kDacBytes = 256 * 3;

uint64_t Mix(uint64_t hash, uint64_t value) {
  hash ^= value;
  hash *= 0x9E3779B97F4A7C15ull;
  return hash ^ (hash >> 32);
}

uint64_t HashBytes(const uint8_t* bytes, size_t size, uint64_t seed) {
  uint64_t lanes[4] = {seed, seed + 1, seed + 2, seed + 3};
  size_t i = 0;
  for (; i + 32 <= size; i += 32) {
    for (int lane = 0; lane < 4; ++lane) {
      uint64_t word;
      std::memcpy(&word, bytes + i + 8 * lane, sizeof word);
      lanes[lane] = Mix(lanes[lane], word);
    }
  }
  uint64_t hash = Mix(Mix(Mix(Mix(seed, lanes[0]), lanes[1]), lanes[2]), lanes[3]);
  for (; i < size; ++i) hash = Mix(hash, bytes[i]);
  return Mix(hash, size);
}

uint64_t HashText(const std::string& text) {
  return HashBytes(reinterpret_cast<const uint8_t*>(text.data()), text.size(), 7);
}

// The port writes since the last retrace, each with its tick.
uint64_t portWrites = 0;

void WatchPortWrite(uint16_t port, uint8_t value) {
  portWrites = Mix(Mix(portWrites, pc::Now()), uint64_t{port} << 8 | value);
}

// What a frame shows and when, as the host is handed it at the retrace. The
// planes are hashed anew whenever the PC says they could have changed.
class DigestHost : public pc::Host {
 public:
  explicit DigestHost(FrameDriver& driver) : driver_(driver) {}

  void OnRetrace(uint64_t frame, const pc::Screen& screen) override {
    driver_.BeginFrame(frame, screen);
    if (!haveMemory_ || screen.version != memoryVersion_) {
      memoryHash_ = 0;
      for (const uint8_t* plane : screen.planes)
        memoryHash_ = HashBytes(plane, kPlaneBytes, memoryHash_);
      memoryHash_ = HashBytes(screen.dac, kDacBytes, memoryHash_);
      memoryVersion_ = screen.version;
      haveMemory_ = true;
    }
    uint64_t hash = Mix(frame, pc::Now());
    hash = Mix(
        hash, uint64_t{screen.startAddress} << 32 | uint64_t{screen.lineOffset} << 8 | screen.mode);
    hash = Mix(hash, memoryHash_);
    hash = Mix(hash, HashText(console_));
    hash = Mix(hash, portWrites);
    console_.clear();
    portWrites = 0;
    frames.push_back(hash);
  }
  void OnConsoleOutput(char c) override { console_ += c; }

  std::vector<uint64_t> frames;  // one digest per frame begun

 private:
  FrameDriver& driver_;
  std::string console_;
  bool haveMemory_ = false;
  uint64_t memoryVersion_ = 0;
  uint64_t memoryHash_ = 0;
};

std::vector<std::string> ReadLines(const fs::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct Ride {
  const char* name;
  std::vector<std::string> arguments;  // host options and game arguments
  const char* input;                   // an input script, or nullptr
};

// Runs the game on the host core into a fresh game directory and returns its
// record: one line per second, "NAME FIRST-LAST DIGEST", then the frame count
// and the highscore file the run left behind.
std::vector<std::string> RecordRide(const Ride& ride) {
  const fs::path folder = fs::path(ZEPO_BUILD_DIR) / "emulated_ticks" / ride.name;
  fs::remove_all(folder);
  fs::create_directories(folder / "game");
  fs::copy(fs::path(ZEPO_BUILD_DIR) / "DATA", folder / "game" / "DATA",
           fs::copy_options::recursive);
  std::vector<std::string> args = {"--headless", "--dir", (folder / "game").string(), "--trace",
                                   (folder / "trace.jsonl").string()};
  if (ride.input != nullptr) {
    std::ofstream(folder / "input.txt") << ride.input;
    args.insert(args.end(), {"--input", (folder / "input.txt").string()});
  }
  args.insert(args.end(), ride.arguments.begin(), ride.arguments.end());

  const ParsedOptions parsed = ParseHostOptions(args);
  EXPECT_EQ(parsed.error, "");
  RunPlan plan;
  std::string error;
  EXPECT_TRUE(PlanRun(parsed.options, pc::DosTime{0, 0, 0, 0}, plan, error)) << error;
  FrameDriver driver;
  EXPECT_TRUE(driver.Open(plan.driver, error)) << error;
  DigestHost host(driver);
  ResetGame();  // as a fresh start of the program finds the game
  portWrites = 0;
  pc::WatchPortWrites(WatchPortWrite);
  EXPECT_EQ(RunGameOnPc(plan, host), 0);
  pc::WatchPortWrites(nullptr);
  std::string problems;
  EXPECT_TRUE(driver.Finish(problems)) << problems;

  const std::vector<std::string> trace = ReadLines(folder / "trace.jsonl");
  // The frame at the limit begins, and the PC goes off before its trace line.
  EXPECT_EQ(trace.size() + 1, host.frames.size());
  std::vector<std::string> record;
  uint64_t digest = 0;
  for (size_t frame = 0; frame < host.frames.size(); ++frame) {
    digest = Mix(digest, host.frames[frame]);
    digest = Mix(digest, frame < trace.size() ? HashText(trace[frame]) : 0);
    const bool lastOfSecond =
        (frame + 1) % kFramesPerDigest == 0 || frame + 1 == host.frames.size();
    if (!lastOfSecond) continue;
    char line[96];
    std::snprintf(line, sizeof line, "%s %llu-%zu %016llx", ride.name,
                  static_cast<unsigned long long>(frame / kFramesPerDigest * kFramesPerDigest),
                  frame, static_cast<unsigned long long>(digest));
    record.push_back(line);
  }
  record.push_back(std::string(ride.name) + " frames " + std::to_string(host.frames.size()));
  char tableLine[64];
  std::snprintf(tableLine, sizeof tableLine, "%s highscores %016llx", ride.name,
                static_cast<unsigned long long>(
                    HashText(testing_files::ReadWholeFile(folder / "game" / "DIE_ZEPO.HI"))));
  record.push_back(tableLine);
  std::ofstream out(folder.string() + ".record");
  for (const std::string& line : record) out << line << '\n';
  return record;
}

std::vector<std::string> GoldenRecord(const std::string& name) {
  std::vector<std::string> golden;
  for (const std::string& line : ReadLines(ZEPO_SOURCE_DIR "/tests/e2e/emulated_ticks.golden")) {
    if (line.compare(0, name.size() + 1, name + " ") == 0) golden.push_back(line);
  }
  return golden;
}

void PrintTo(const Ride& ride, std::ostream* os) { *os << ride.name; }

class EmulatedTicks : public ::testing::TestWithParam<Ride> {};

TEST_P(EmulatedTicks, EveryFrameMatchesTheGoldenRecord) {
  const Ride& ride = GetParam();
  const std::vector<std::string> record = RecordRide(ride);
  const std::vector<std::string> golden = GoldenRecord(ride.name);
  ASSERT_GT(golden.size(), 100u) << "no golden record for " << ride.name;
  for (size_t i = 0; i < golden.size() && i < record.size(); ++i) {
    ASSERT_EQ(record[i], golden[i]) << "the first second that differs";
  }
  EXPECT_EQ(record.size(), golden.size());
}

// Into the ride from the title with Enter, Esc on the first page, and a key
// that leaves the result screen well after the rider has come to rest.
const char kWholeTestRide[] =
    "100 key down enter\n104 key up enter\n"
    "260 key down esc\n264 key up esc\n"
    "11700 key tap enter\n";

INSTANTIATE_TEST_SUITE_P(
    Rides, EmulatedTicks,
    ::testing::Values(Ride{"test-ride", {"--frames", "11900", "/Radfahrt"}, kWholeTestRide},
                      Ride{"perfect-ride",
                           {"--frames", "12000", "--replay",
                            ZEPO_SOURCE_DIR "/assets/replays/perfect-ride.rec"},
                           nullptr}),
    [](const ::testing::TestParamInfo<Ride>& tested) {
      std::string name = tested.param.name;
      for (char& c : name) {
        if (c == '-') c = '_';
      }
      return name;
    });

}  // namespace
