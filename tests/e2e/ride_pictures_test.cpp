// Pictures of a test ride with a paper in the air: the rider is steered
// over an arrow near the start of the road, read from the level file, and
// the screen is saved as the paper flies to the subscriber.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e/game_run.h"
#include "e2e/reference_pictures.h"
#include "support/file_bytes.h"

namespace {

constexpr int kColumns = 20;
constexpr int kRows = 1176;
constexpr int kHeader = 17;
constexpr int kRiderScreenY = 160;
constexpr int kRiderStartX = 160;

const char kIntoTheRide[] =
    "100 key down enter\n104 key up enter\n"
    "260 key down esc\n264 key up esc\n";

struct Arrow {
  int column = -1;
  int row = -1;
};

// The left-pointing arrow nearest the start that leaves the rider time to
// reach it. Its paper lands left of the road, clear of the counter plate in
// the lower right corner.
Arrow FirstArrow() {
  const std::vector<uint8_t> level =
      testing_files::ReadFileBytes(e2e::BuiltDataFolder() / "DIE_ZEPO.LEV");
  Arrow arrow;
  if (level.size() != static_cast<size_t>(kHeader + kColumns * kRows)) return arrow;
  for (int row = kRows - 20; row >= 0; --row) {
    for (int column = 0; column < kColumns; ++column) {
      const uint8_t code = level[static_cast<size_t>(kHeader + row * kColumns + column)];
      if (code == 43) return {column, row};
    }
  }
  return arrow;
}

// The first frame at which the rider's screen line has reached the row.
long long FrameAtRow(const e2e::GameRun& run, int row) {
  for (const testing_trace::TraceLine& line : run.trace) {
    if (line.Text("screen") != "ride") continue;
    if (line.Number("viewY") / 2 + kRiderScreenY <= row * 16 + 8) return line.Number("frame");
  }
  return -1;
}

// Right for k frames and left for k frames (or the other way) moves the
// rider by k * k / 16 pixels and leaves him upright.
std::string SwerveTo(int x, long long endFrame) {
  const int distance = x - kRiderStartX;
  const int k = static_cast<int>(std::lround(std::sqrt(16.0 * std::abs(distance))));
  if (k == 0) return "";
  const std::string first = distance > 0 ? "right" : "left";
  const std::string second = distance > 0 ? "left" : "right";
  const long long start = endFrame - 2 * k;
  return std::to_string(start) + " key down " + first + "\n" + std::to_string(start + k) +
         " key up " + first + "\n" + std::to_string(start + k) + " key down " + second + "\n" +
         std::to_string(start + 2 * k) + " key up " + second + "\n";
}

TEST(RidePictures, APaperFliesFromTheArrowToTheSubscriber) {
  const Arrow arrow = FirstArrow();
  ASSERT_GE(arrow.row, 0) << "no arrow in the level";

  e2e::GameRunOptions straight;
  straight.gameArgs = {"/Radfahrt"};
  straight.input = kIntoTheRide;
  straight.frames = 2500;
  const e2e::GameRun plain = e2e::RunGame(straight);
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  const long long atArrow = FrameAtRow(plain, arrow.row);
  ASSERT_GT(atArrow, 0);

  e2e::GameRunOptions options = straight;
  options.input += SwerveTo(arrow.column * 16 + 8, atArrow - 24);
  options.frames = static_cast<uint64_t>(atArrow + 50);
  const e2e::GameRun steered = e2e::RunGame(options);
  ASSERT_EQ(steered.exitCode, 0) << steered.err;
  long long delivered = -1;
  for (const testing_trace::TraceLine& line : steered.trace) {
    if (line.Text("screen") == "ride" && line.Number("deliveries") > 0) {
      delivered = line.Number("frame");
      break;
    }
  }
  ASSERT_GT(delivered, 0) << "the rider missed the arrow in column " << arrow.column << ", row "
                          << arrow.row;
  EXPECT_LE(std::abs(delivered - atArrow), 30);
  EXPECT_EQ(steered.trace[delivered].Number("deliveries"), 1);

  // The same ride again, with the pictures: the paper half way, and lying.
  options.frames = static_cast<uint64_t>(delivered + 40);
  options.shots = {{static_cast<uint64_t>(delivered + 8), "paper-flying.png"},
                   {static_cast<uint64_t>(delivered + 32), "paper-lying.png"}};
  const e2e::GameRun run = e2e::RunGame(options);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.trace[delivered].Number("deliveries"), 1);
  EXPECT_EQ(run.trace[delivered - 1].Number("deliveries"), 0);
  e2e::ExpectReferencePicture(run.Shot("paper-flying.png"), "paper-flying.png");
  e2e::ExpectReferencePicture(run.Shot("paper-lying.png"), "paper-lying.png");
  std::printf("pictures in %s (arrow column %d row %d, delivered in frame %lld)\n",
              run.folder.c_str(), arrow.column, arrow.row, delivered);
}

}  // namespace
