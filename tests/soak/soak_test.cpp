// Hundreds of random games, each played to its end or its frame limit: none
// may crash, hang, report a sanitizer fault, show the screens out of order,
// leave a damaged highscore table or play back differently from its recording.
// Some start from a highscore file of random bytes, which the game must bear.
//
// ZEPO_SOAK_GAMES sets the number of games (a short run by default),
// ZEPO_SOAK_SEED the seed of the first game; game i plays seed + i. A failing
// game names its seed: ZEPO_SOAK_SEED=<seed> ZEPO_SOAK_GAMES=1 plays it again.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "e2e/game_run.h"
#include "soak/game_checks.h"
#include "soak/random_player.h"

namespace {

constexpr uint64_t kDefaultGames = 24;
constexpr uint64_t kDefaultSeed = 1996;

uint64_t FromEnvironment(const char* name, uint64_t fallback) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return fallback;
  return std::strtoull(value, nullptr, 10);
}

struct GameOutcome {
  uint64_t seed = 0;
  uint64_t frames = 0;  // trace lines written
  std::vector<std::string> screens;
  uint64_t finishes = 0;  // rides that reached the result without a crash
  bool replayed = false;
  std::vector<std::string> faults;
  std::string folder;
};

// Every few games is recorded and played back: the replay must show the same
// frames and leave the same table, whatever the random player did.
constexpr uint64_t kReplayEvery = 4;

std::vector<std::string> ReplayFaults(const soak::RandomGame& game, const e2e::GameRun& original,
                                      const std::filesystem::path& recording) {
  e2e::GameRunOptions replayed;
  replayed.frames = game.frames;
  replayed.highscores = game.damagedTable;
  replayed.hostOptions = {"--replay", recording.string()};
  replayed.name = "soak-" + std::to_string(game.seed) + "-replay";
  const e2e::GameRun replay = e2e::RunGame(replayed);
  std::vector<std::string> faults;
  if (replay.exitCode != 0 || !replay.err.empty()) {
    faults.push_back("the replay exits " + std::to_string(replay.exitCode) + ": " +
                     replay.err.substr(0, 2000));
  }
  if (testing_files::ReadWholeFile(replay.folder / "trace.jsonl") !=
      testing_files::ReadWholeFile(original.folder / "trace.jsonl")) {
    faults.push_back("the replay's trace differs from the game's, see " + replay.folder.string());
  }
  if (replay.HighscoreFile() != original.HighscoreFile())
    faults.push_back("the replay leaves another table");
  if (faults.empty()) std::filesystem::remove_all(replay.folder);
  return faults;
}

GameOutcome PlayAndCheck(const soak::RandomGame& game) {
  e2e::GameRunOptions options;
  options.input = game.input;
  options.frames = game.frames;
  options.clock = game.clock;
  options.gameArgs = game.gameArgs;
  options.highscores = game.damagedTable;
  options.name = "soak-" + std::to_string(game.seed);
  const bool recorded = game.seed % kReplayEvery == 0;
  const std::filesystem::path recording =
      e2e::detail::RunsFolder() / options.name / "recording.txt";
  if (recorded) options.hostOptions = {"--record", recording.string()};
  const e2e::GameRun run = e2e::RunGame(options);

  GameOutcome outcome;
  outcome.seed = game.seed;
  outcome.frames = run.trace.size();
  outcome.folder = run.folder.string();
  for (const soak::ScreenStretch& s : soak::ScreenStretches(run.trace)) {
    if (!outcome.screens.empty() && outcome.screens.back() == "ride" && s.screen == "result")
      ++outcome.finishes;
    outcome.screens.push_back(s.screen);
  }
  std::vector<std::string>& faults = outcome.faults;
  if (run.exitCode != 0) faults.push_back("exit code " + std::to_string(run.exitCode));
  if (!run.err.empty()) faults.push_back("stderr: " + run.err.substr(0, 2000));
  if (!run.badTraceLines.empty())
    faults.push_back("unreadable trace line: " + run.badTraceLines.front());
  auto add = [&faults](const std::vector<std::string>& more) {
    faults.insert(faults.end(), more.begin(), more.end());
  };
  add(soak::TraceLengthFaults(run.trace, game.frames));
  add(soak::ScreenOrderFaults(run.trace));
  const std::string table = run.HighscoreFile();
  if (!game.damagedTable) {
    if (!table.empty()) add(soak::HighscoreFileFaults(table));
    const soak::ExpectedTable expected = soak::ExpectedHighscores(run.trace, faults);
    add(soak::HighscoreScoreFaults(table, expected));
  } else if (table != *game.damagedTable && table.size() != 184) {
    // A damaged table is shown and added to as it stands; a rewrite is whole.
    faults.push_back("a damaged table of " + std::to_string(game.damagedTable->size()) +
                     " bytes was rewritten with " + std::to_string(table.size()));
  }
  if (recorded && faults.empty()) {
    add(ReplayFaults(game, run, recording));
    outcome.replayed = true;
  }
  if (faults.empty()) std::filesystem::remove_all(run.folder);
  return outcome;
}

TEST(Soak, RandomGamesEndCleanlyWithTheScreensInOrderAndASoundTable) {
  const uint64_t games = FromEnvironment("ZEPO_SOAK_GAMES", kDefaultGames);
  const uint64_t firstSeed = FromEnvironment("ZEPO_SOAK_SEED", kDefaultSeed);
  ASSERT_TRUE(std::filesystem::exists(e2e::ProgramPath())) << e2e::ProgramPath();

  std::vector<GameOutcome> outcomes(games);
  std::atomic<uint64_t> next{0};
  auto worker = [&] {
    for (uint64_t i = next++; i < games; i = next++)
      outcomes[i] = PlayAndCheck(soak::MakeRandomGame(firstSeed + i));
  };
  std::vector<std::thread> workers;
  const uint64_t threads = std::max(1u, std::min(std::thread::hardware_concurrency(), 8u));
  for (uint64_t t = 0; t < threads; ++t) workers.emplace_back(worker);
  for (std::thread& w : workers) w.join();

  uint64_t frames = 0;
  uint64_t finishes = 0;
  uint64_t replays = 0;
  std::map<std::string, uint64_t> shown;
  for (const GameOutcome& outcome : outcomes) {
    frames += outcome.frames;
    finishes += outcome.finishes;
    replays += outcome.replayed ? 1 : 0;
    for (const std::string& screen : outcome.screens) ++shown[screen];
    for (const std::string& fault : outcome.faults) {
      ADD_FAILURE() << "seed " << outcome.seed << ": " << fault << "\n  run folder "
                    << outcome.folder;
    }
  }
  std::string tally;
  for (const auto& [screen, times] : shown) tally += " " + screen + " " + std::to_string(times);
  std::cout << games << " games, " << frames << " frames, " << finishes << " rides to the finish, "
            << replays << " replayed; screens shown:" << tally << "\n";
  // A soak that never leaves the title proves nothing about the ride and the table.
  if (games >= kDefaultGames) {
    EXPECT_GT(shown["ride"], 0u);
    EXPECT_GT(shown["crash"], 0u);
    EXPECT_GT(shown["nameEntry"], 0u);
    EXPECT_GT(finishes, 0u);
  }
}

}  // namespace
