/*
 * Edits recordings as text and finds out how a ride ends by running the game on them.
 * ReplayWithTheProgram parses the recording first, writes it to the test folder, runs the game
 * long enough to pass the last event, and searches the trace for the end of the first ride.
 */
#include "server/ride_recordings.h"

#include <regex>
#include <sstream>

#include "e2e/game_run.h"
#include "host/core/input_script.h"
#include "server/server_fixture.h"

namespace server_test {

namespace {

// Added to the last event's frame, so a ride that goes on after its last input still has time to
// end.
constexpr uint64_t kFramesAfterTheLastEvent = 700;

}  // namespace

int AutopilotsScore(const std::string& recording) {
  const std::regex finished(R"(# autopilot finished deliveries \d+ progress \d+ score (\d+))");
  std::smatch match;
  return std::regex_search(recording, match, finished) ? std::stoi(match[1]) : -1;
}

uint64_t LastEventFrame(const std::string& recording) {
  const InputScript script = ParseInputScript(recording, "recording");
  return script.events.empty() ? 0 : script.events.back().frame;
}

std::string MoveKeyEvent(const std::string& recording, int index, int frames) {
  std::istringstream lines(recording);
  std::string moved;
  int keys = 0;
  for (std::string line; std::getline(lines, line);) {
    const size_t blank = line.find(' ');
    // keys++ is reached only on key lines, so comments and other events do not count. With index 0
    // and frames 6, "54 key down enter" becomes "60 key down enter".
    if (line[0] != '#' && blank != std::string::npos && line.compare(blank, 5, " key ") == 0 &&
        keys++ == index) {
      line = std::to_string(std::stoll(line.substr(0, blank)) + frames) + line.substr(blank);
    }
    moved += line + "\n";
  }
  return moved;
}

std::string FirstLines(const std::string& recording, int lines) {
  size_t end = 0;
  // With fewer lines than asked for, end becomes npos and the whole recording is returned.
  for (int i = 0; i < lines && end != std::string::npos; ++i) end = recording.find('\n', end + 1);
  return recording.substr(0, end == std::string::npos ? end : end + 1);
}

std::optional<ProgramRide> ReplayWithTheProgram(const std::string& recording) {
  if (!ParseInputScript(recording, "recording").error.empty()) return std::nullopt;
  const auto path = TestFolder() / "replayed.rec";
  e2e::detail::WriteWhole(path, recording);
  e2e::GameRunOptions options;
  options.frames = LastEventFrame(recording) + kFramesAfterTheLastEvent;
  options.hostOptions = {"--replay", path.string()};
  const e2e::GameRun run = e2e::RunGame(options);
  std::optional<ProgramRide> ride;
  // The figures come from the trace line before the screen changes, the last one still showing the
  // ride.
  for (size_t i = 1; i < run.trace.size(); ++i) {
    const testing_trace::TraceLine& before = run.trace[i - 1];
    const std::string now = run.trace[i].Text("screen");
    if (before.Text("screen") == "ride" && (now == "crash" || now == "result")) {
      return ProgramRide{static_cast<int>(before.Number("deliveries")),
                         static_cast<int>(before.Number("progress"))};
    }
  }
  return std::nullopt;
}

}  // namespace server_test
