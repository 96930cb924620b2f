// die-zepo-verify RECORDING REPORT: replays a ride for the server and writes
// what the game made of it to REPORT. die-zepo-verify --build prints the
// build it replays on: "VERSION DATAHASH". The server runs it in a process of
// its own, limited in time and memory, with XDG_DATA_HOME in a fresh folder,
// so every replay starts from an empty highscore table.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/core/game_build.h"
#include "host/desktop/game_paths.h"
#include "host/system/program_folder.h"
#include "server/ride_replay.h"
#include "server/verifier_report.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? "" : value;
}

int PrintBuild() {
  GamePaths paths = ResolveGamePaths(
      {"", ProgramFolder(), Environment("XDG_DATA_HOME"), Environment("HOME"), ""});
  if (!paths.error.empty()) {
    std::fprintf(stderr, "die-zepo-verify: %s\n", paths.error.c_str());
    return kExitFailure;
  }
  const GameBuild build = CurrentBuild(paths.dataDirectory);
  std::printf("%s %s\n", build.programVersion.c_str(), build.dataHash.c_str());
  return 0;
}

int Verify(const std::string& recording, const std::string& reportPath) {
  const std::string report = FormatVerifierReport(ReplayRecording(recording));
  std::FILE* file = std::fopen(reportPath.c_str(), "w");
  if (file == nullptr) return kExitFailure;
  const bool written = std::fputs(report.c_str(), file) >= 0;
  return std::fclose(file) == 0 && written ? 0 : kExitFailure;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--build") return PrintBuild();
  if (argc == 3) return Verify(argv[1], argv[2]);
  std::fputs("usage: die-zepo-verify RECORDING REPORT | die-zepo-verify --build\n", stderr);
  return kExitUsage;
}
