/*
 * Keeps one recorder for the session and flushes it after each write, because the two getters read
 * the files back through streams of their own. StartWebRecording has to come first, as it opens
 * the file the events go to.
 */
#include "web_recording.h"

#include <fstream>
#include <sstream>

#include "flow/game.h"
#include "host/core/game_build.h"
#include "host/core/input_recording.h"

namespace {

// Where the page reads them (die-zepo's MEMFS).
constexpr const char* kRecordingPath = "/tmp/session.rec";
constexpr const char* kHighscoresAtStartPath = "/tmp/session-start.hi";

InputRecorder recorder;

// A file that cannot be opened reads as an empty string, so a folder without a highscore file
// gives an empty copy.
std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace

void StartWebRecording(const pc::DosTime& clock, const std::vector<std::string>& arguments,
                       const std::string& gameFolder, const std::string& dataFolder) {
  std::ofstream(kHighscoresAtStartPath, std::ios::binary)
      << ReadWhole(gameFolder + "/" + HighscoreFileName());
  recorder.Open(kRecordingPath, RecordingHeader{clock, arguments, CurrentBuild(dataFolder)});
  recorder.Flush();
}

void RecordWebEvent(const InputEvent& event, uint64_t tick) {
  recorder.Record(event, tick);
  recorder.Flush();
}

std::string WebSessionRecording() { return ReadWhole(kRecordingPath); }

std::string WebSessionStartTable() { return ReadWhole(kHighscoresAtStartPath); }
