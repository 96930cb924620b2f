// Pictures of every screen from scripted headless runs, compared with the
// reference pictures of tests/e2e/pictures/ and kept in the build
// tree's pictures/ folder for looking at. Each run goes twice: once to learn
// from its trace when the screens open, once more to take the pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e/game_run.h"
#include "e2e/reference_pictures.h"
#include "support/file_bytes.h"

namespace {

struct ShotPlan {
  std::string screen;  // taken the first time this screen shows
  long long after;     // frames after it opened
  std::string file;
};

// The frame that begins the n-th showing (0 first) of the screen, -1 when none.
long long OpeningFrame(const e2e::GameRun& run, const std::string& screen, int n = 0) {
  std::string previous;
  for (const testing_trace::TraceLine& line : run.trace) {
    const std::string now = line.Text("screen");
    if (now == screen && previous != screen && n-- == 0) return line.Number("frame");
    previous = now;
  }
  return -1;
}

class ScreenPictures : public ::testing::Test {
 protected:
  // Runs the script, then again with the shots; checks that every shot shows
  // its screen as the reference picture has it, and copies it to the build's
  // pictures folder.
  void Shoot(e2e::GameRunOptions options, const std::vector<ShotPlan>& plans) {
    const e2e::GameRun first = e2e::RunGame(options);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    std::vector<long long> frames;
    for (const ShotPlan& plan : plans) {
      const long long opening = OpeningFrame(first, plan.screen);
      ASSERT_GE(opening, 0) << plan.screen << " never showed";
      frames.push_back(opening + plan.after);
      options.shots.push_back({static_cast<uint64_t>(frames.back()), plan.file});
    }
    const e2e::GameRun run = e2e::RunGame(options);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::filesystem::path pictures = std::filesystem::path(ZEPO_BUILD_DIR) / "pictures";
    std::filesystem::create_directories(pictures);
    for (size_t i = 0; i < plans.size(); ++i) {
      ASSERT_LT(frames[i], static_cast<long long>(run.trace.size()));
      EXPECT_EQ(run.trace[frames[i]].Text("screen"), plans[i].screen) << plans[i].file;
      e2e::ExpectReferencePicture(run.Shot(plans[i].file), plans[i].file);
      std::filesystem::copy_file(run.Shot(plans[i].file), pictures / plans[i].file,
                                 std::filesystem::copy_options::overwrite_existing);
      shots.push_back(run.Shot(plans[i].file));
    }
  }
  std::vector<std::filesystem::path> shots;
};

// Fade in takes 33 frames; 40 frames after opening a screen shows in full colour.
constexpr long long kShown = 40;

TEST_F(ScreenPictures, TitleAnimationAndHighscoreTable) {
  e2e::GameRunOptions options;
  options.frames = 1100;
  Shoot(options, {{"title", kShown, "title-start.png"},
                  {"title", 150, "title-middle.png"},
                  {"title", 330, "title-end.png"},
                  {"highscores", kShown, "highscores-empty.png"}});
  ASSERT_EQ(shots.size(), 4u);
  EXPECT_NE(testing_files::ReadWholeFile(shots[0]), testing_files::ReadWholeFile(shots[1]))
      << "the animation did not move";
  EXPECT_NE(testing_files::ReadWholeFile(shots[1]), testing_files::ReadWholeFile(shots[2]))
      << "the animation did not move";
}

TEST_F(ScreenPictures, InstructionPages) {
  e2e::GameRunOptions options;
  options.input =
      "100 key tap enter\n"
      "260 key tap enter\n"
      "420 key tap enter\n"
      "580 key tap esc\n";
  options.frames = 700;
  Shoot(options, {{"instructions0", kShown, "instructions-0.png"},
                  {"instructions1", kShown, "instructions-1.png"},
                  {"instructions2", kShown, "instructions-2.png"}});
}

TEST_F(ScreenPictures, ExitScreen) {
  e2e::GameRunOptions options;
  options.input = "100 key tap esc\n";
  options.frames = 300;
  Shoot(options, {{"exit", kShown, "exit.png"}});
}

// The straight ride into the road's first obstacle, and the screens after it.
constexpr char kRideToACrash[] =
    "100 key tap enter\n"
    "260 key tap esc\n";

TEST_F(ScreenPictures, CrashResultWithAPlaceNameEntryAndTable) {
  e2e::GameRunOptions options;
  options.input = kRideToACrash;
  options.frames = 6000;
  const e2e::GameRun first = e2e::RunGame(options);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const long long entry = OpeningFrame(first, "nameEntry");
  ASSERT_GE(entry, 0) << "the crash brought no name entry";
  options.input += std::to_string(entry + 45) + " text Die Zepo-Leser\n" +
                   std::to_string(entry + 80) + " key tap enter\n";
  options.frames = static_cast<uint64_t>(entry + 400);
  Shoot(options, {{"crash", kShown, "crash-start.png"},
                  {"crash", 200, "crash-end.png"},
                  {"result", kShown, "result-place.png"},
                  {"nameEntry", 60, "name-entry.png"},
                  {"highscores", kShown, "highscores-after-entry.png"}});
}

TEST_F(ScreenPictures, ResultWithoutAPlace) {
  std::string full;
  for (int i = 0; i < 8; ++i) {
    std::string entry(23, '\0');
    entry.replace(0, 7, "Spitze ");
    entry[7] = static_cast<char>('A' + i);
    entry[21] = static_cast<char>(0xE7);
    entry[22] = 0x03;  // 999
    full += entry;
  }
  e2e::GameRunOptions options;
  options.input = kRideToACrash;
  options.frames = 4000;
  options.highscores = full;
  Shoot(options, {{"result", kShown, "result-no-place.png"}});
}

}  // namespace
