// Runs the real built program headless, the way a player's input script would
// drive it, and hands back what it printed, its trace and its game directory.
//
//   e2e::GameRunOptions options;
//   options.input = "70 key tap enter\n";
//   options.frames = 400;
//   options.shots = {{120, "title.png"}};
//   e2e::GameRun run = e2e::RunGame(options);
//   EXPECT_EQ(run.exitCode, 0);
//   EXPECT_EQ(run.trace[120].Text("screen"), "title");
//   run.Shot("title.png"), run.HighscoreFile() ...
//
// Every run gets a fresh game directory with a copy of the built DATA folder
// (and the highscore file given, if any), below the system's temporary folder.
// When the test program ends with every test passed the runs are removed;
// otherwise they stay to be looked at.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "support/file_bytes.h"
#include "support/trace_lines.h"

extern char** environ;

namespace e2e {

using testing_files::ReadWholeFile;

struct GameRunOptions {
  std::vector<std::string> gameArgs;     // what GameMain sees after the program name
  std::string input;                     // input script text ("" = no --input)
  std::optional<uint64_t> frames = 700;  // --frames (none: the program ends by itself)
  std::vector<std::pair<uint64_t, std::string>>
      shots;                              // --shot FRAME:NAME (NAME inside the run folder)
  std::optional<std::string> highscores;  // bytes of DIE_ZEPO.HI to place in the game directory
  bool copyData = true;                   // copy build/DATA into the game directory
  std::string clock;                      // --clock HH:MM:SS.hh ("" = the host's default)
  std::vector<std::string> hostOptions;   // further host options, before the game arguments
  std::string name;                       // run folder name ("" = taken from the running test)
  std::function<void(const std::filesystem::path& gameDir)> prepare;  // called before the run
  int timeoutSeconds = 0;     // the program is killed after this long (0 = never)
  std::string traceFile;      // --trace in place of the run's own ("" = the run's own)
  std::string gameDirectory;  // --dir in place of the fresh one ("" = the fresh one)
};

struct GameRun {
  int exitCode = -1;  // the program's exit status; 128 + signal when it was killed
  std::string out;    // standard output
  std::string err;    // standard error
  std::vector<testing_trace::TraceLine> trace;
  std::vector<std::string> badTraceLines;  // lines the parser could not read
  std::filesystem::path folder;   // the run's folder: input, trace, shots, the game directory
  std::filesystem::path gameDir;  // passed as --dir: DATA\ and DIE_ZEPO.HI

  std::filesystem::path Shot(const std::string& name) const { return folder / name; }
  // The bytes of a file in the game directory ("" when there is none).
  std::string GameFile(const std::string& name) const { return ReadWholeFile(gameDir / name); }
  std::string HighscoreFile() const { return GameFile("DIE_ZEPO.HI"); }
};

namespace detail {

inline void WriteWhole(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

inline std::string SafeName(std::string name) {
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') c = '_';
  }
  return name;
}

inline std::filesystem::path RunsFolder() {
  return std::filesystem::temp_directory_path() / ("zepo-e2e-" + std::to_string(::getpid()));
}

// Removes the runs at exit unless a test failed.
struct RunsCleaner {
  ~RunsCleaner() {
    if (::testing::UnitTest::GetInstance()->Passed()) {
      std::error_code ignored;
      std::filesystem::remove_all(RunsFolder(), ignored);
    }
  }
};

inline void CleanRunsAtExit() { static RunsCleaner cleaner; }

inline std::string DefaultRunName() {
  static int runs = 0;
  std::string name = "run";
  if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info()) {
    name = std::string(info->test_suite_name()) + "-" + info->name();
  }
  return SafeName(name) + "-" + std::to_string(++runs);
}

// Runs argv with standard output and error sent to files; returns the exit
// status. A program still running after timeoutSeconds (when not 0) is killed.
inline int Spawn(const std::vector<std::string>& args, const std::filesystem::path& outFile,
                 const std::filesystem::path& errFile, int timeoutSeconds = 0) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  pid_t pid = 0;
  int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return -1;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  for (;;) {
    const pid_t done = waitpid(pid, &status, timeoutSeconds > 0 ? WNOHANG : 0);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) return -1;
    if (done == 0 && std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      timeoutSeconds = 0;
    } else if (done == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace detail

inline std::filesystem::path ProgramPath() {
  return std::filesystem::path(ZEPO_BUILD_DIR) / "src" / "host" / "die-zepo";
}

inline std::filesystem::path BuiltDataFolder() {
  return std::filesystem::path(ZEPO_BUILD_DIR) / "DATA";
}

// Runs die-zepo --headless --dir <fresh game dir> --trace <file> --frames N
// [--input <file>] [--shot ...] [--clock ...] [host options] [game args].
inline GameRun RunGame(const GameRunOptions& options) {
  namespace fs = std::filesystem;
  GameRun run;
  const std::string name =
      options.name.empty() ? detail::DefaultRunName() : detail::SafeName(options.name);
  detail::CleanRunsAtExit();
  run.folder = detail::RunsFolder() / name;
  run.gameDir = run.folder / "game";
  fs::remove_all(run.folder);
  fs::create_directories(run.gameDir);
  if (options.copyData && fs::exists(BuiltDataFolder())) {
    fs::copy(BuiltDataFolder(), run.gameDir / "DATA", fs::copy_options::recursive);
  }
  if (options.highscores) detail::WriteWhole(run.gameDir / "DIE_ZEPO.HI", *options.highscores);
  if (options.prepare) options.prepare(run.gameDir);

  const fs::path tracePath = options.traceFile.empty() ? run.folder / "trace.jsonl" : fs::path();
  std::vector<std::string> args = {
      ProgramPath().string(),
      "--headless",
      "--dir",
      options.gameDirectory.empty() ? run.gameDir.string() : options.gameDirectory,
      "--trace",
      options.traceFile.empty() ? tracePath.string() : options.traceFile};
  if (options.frames) args.insert(args.end(), {"--frames", std::to_string(*options.frames)});
  if (!options.input.empty()) {
    const fs::path inputPath = run.folder / "input.txt";
    detail::WriteWhole(inputPath, options.input);
    args.insert(args.end(), {"--input", inputPath.string()});
  }
  for (const auto& shot : options.shots) {
    args.insert(args.end(),
                {"--shot", std::to_string(shot.first) + ":" + (run.folder / shot.second).string()});
  }
  if (!options.clock.empty()) args.insert(args.end(), {"--clock", options.clock});
  args.insert(args.end(), options.hostOptions.begin(), options.hostOptions.end());
  args.insert(args.end(), options.gameArgs.begin(), options.gameArgs.end());

  run.exitCode = detail::Spawn(args, run.folder / "stdout.txt", run.folder / "stderr.txt",
                               options.timeoutSeconds);
  run.out = ReadWholeFile(run.folder / "stdout.txt");
  run.err = ReadWholeFile(run.folder / "stderr.txt");

  if (!tracePath.empty()) {
    testing_trace::Trace trace = testing_trace::ReadTrace(tracePath);
    run.trace = std::move(trace.lines);
    run.badTraceLines = std::move(trace.bad);
  }
  return run;
}

}  // namespace e2e
