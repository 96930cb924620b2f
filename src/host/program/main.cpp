// die-zepo [host options] [game argument]: starts the PC with the game on it,
// in a window or headless, and exits 0 when the game returns to DOS or the
// PC is switched off (window closed, frame limit reached).
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/core/host_options.h"
#include "host/desktop/frame_driver.h"
#include "host/desktop/online_submission.h"
#include "host/desktop/run_plan.h"
#include "host/desktop/window_entry.h"
#include "host/headless/headless_host.h"
#include "host/system/local_time.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
// Where --submit keeps the session's recording when --record names none.
constexpr const char* kSubmittedSession = "last-session.rec";

int UsageError(const std::string& message) {
  std::fprintf(stderr, "die-zepo: %s\n\n%s", message.c_str(), UsageText().c_str());
  return kExitUsage;
}

int Failure(const std::string& message) {
  std::fprintf(stderr, "die-zepo: %s\n", message.c_str());
  return kExitFailure;
}

// The two window failures end differently: a build without a window host is a usage error (2), a
// window that would not open is a failure (1). Otherwise the code RunGameOnPc returns is passed
// on.
int Run(const HostOptions& options, const RunPlan& plan, FrameDriver& driver) {
  if (options.headless) {
    HeadlessHost host(driver);
    return RunGameOnPc(plan, host);
  }
  const WindowOpening window = OpenWindowHost(options, driver);
  if (!window.built) return UsageError("this build has no window host; use --headless");
  if (!window.host) return Failure(window.error + " (--headless runs without one)");
  return RunGameOnPc(plan, *window.host);
}

// A file that cannot be opened gives an empty string, not an error.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

int Submit(const std::string& url, const std::string& recordFile,
           const std::string& highscoresAtStart) {
  const SubmissionAnswer answer = SubmitSession(url, ReadBytes(recordFile), highscoresAtStart);
  std::fprintf(stderr, "die-zepo: %s\n", answer.message.c_str());
  return answer.listed ? 0 : kExitFailure;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const ParsedOptions parsed = ParseHostOptions(args);
  if (!parsed.error.empty()) return UsageError(parsed.error);
  const HostOptions& options = parsed.options;
  if (options.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  // Headless runs start from a zero clock, so this default does not depend on the time of day they
  // are started.
  const pc::DosTime defaultClock = options.headless ? pc::DosTime{0, 0, 0, 0} : LocalTimeOfDay();
  RunPlan plan;
  std::string error;
  // A plan that cannot be made exits with 2 like a bad option, but without the usage text.
  if (!PlanRun(options, defaultClock, plan, error)) {
    std::fprintf(stderr, "die-zepo: %s\n", error.c_str());
    return kExitUsage;
  }
  if (!plan.warning.empty()) std::fprintf(stderr, "die-zepo: %s\n", plan.warning.c_str());
  // Submit reads the recording back from its file, so one must be named before the driver opens;
  // with /game as current directory it becomes /game/last-session.rec. A file already named in the
  // plan is kept.
  if (!options.submitUrl.empty() && plan.driver.recordFile.empty()) {
    plan.driver.recordFile = plan.config.currentDirectory + "/" + kSubmittedSession;
  }
  FrameDriver driver;
  if (!driver.Open(plan.driver, error)) return Failure(error);
  const int exitCode = Run(options, plan, driver);
  std::fflush(stdout);
  // Finish comes before Submit reads the recording file; its failure replaces the game's exit code
  // and skips the submission.
  if (!driver.Finish(error)) {
    std::fprintf(stderr, "die-zepo: %s", error.c_str());
    return kExitFailure;
  }
  if (!options.submitUrl.empty()) {
    const int submitted =
        Submit(options.submitUrl, plan.driver.recordFile, plan.driver.highscoresAtStart);
    // A session that was not listed turns the exit code into 1 even when the game ended with 0; a
    // listed one leaves the game's code.
    if (submitted != 0) return submitted;
  }
  return exitCode;
}
