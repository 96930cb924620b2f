#include "server/ride_submission.h"

#include <nlohmann/json.hpp>

#include "host/core/input_recording.h"
#include "host/core/input_script.h"
#include "flow/game.h"

namespace {

constexpr int kBadRequest = 400;
constexpr int kTooLarge = 413;
constexpr int kUnprocessable = 422;

SubmissionCheck Refuse(int status, const std::string& error) {
  SubmissionCheck check;
  check.status = status;
  check.error = error;
  return check;
}

bool IsHex(const std::string& text) {
  for (char c : text) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return text.size() % 2 == 0;
}

// Why the recording cannot be replayed here, or "".
std::string RecordingProblem(const std::string& recording, const GameBuild& build) {
  if (recording.find('\0') != std::string::npos) return "the recording holds a zero byte";
  const auto header = ReadRecordingHeader(recording);
  if (!header) {
    return "not a recording: its first line must name the clock and the game's arguments";
  }
  if (!header->build) {
    return "recorded by another build of the game (the recording names none); this server "
           "replays " + DescribeBuild(build);
  }
  if (*header->build != build) {
    return "recorded by another build of the game (" + DescribeBuild(*header->build) +
           "); this server replays " + DescribeBuild(build);
  }
  const InputScript script = ParseInputScript(recording, "recording");
  if (!script.error.empty()) return "malformed recording: " + script.error;
  return "";
}

}  // namespace

bool IsRideName(const std::string& name) {
  if (name.empty() || name.size() > kLongestRideName) return false;
  bool letters = false;
  for (char c : name) {
    if (!IsHighscoreNameCharacter(static_cast<unsigned char>(c))) return false;
    letters = letters || c != ' ';
  }
  return letters;
}

std::string DescribeBuild(const GameBuild& build) {
  return build.programVersion + " data " + build.dataHash;
}

SubmissionCheck CheckSubmission(const std::string& body, const GameBuild& build) {
  const nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    return Refuse(kBadRequest, "the body must be a JSON object with \"name\" and \"recording\"");
  }
  const auto recording = json.find("recording");
  if (recording == json.end() || !recording->is_string()) {
    return Refuse(kBadRequest, "\"recording\" must be the text of a recording");
  }
  NewRide ride;
  ride.recording = recording->get<std::string>();
  if (ride.recording.size() > kLargestRecording) {
    return Refuse(kTooLarge, "the recording is larger than " +
                                 std::to_string(kLargestRecording >> 20) + " MiB");
  }
  const auto name = json.find("name");
  if (name != json.end() && !name->is_null()) {
    if (!name->is_string()) return Refuse(kBadRequest, "\"name\" must be a string");
    ride.name = name->get<std::string>();
    if (!ride.name.empty() && !IsRideName(ride.name)) {
      return Refuse(kUnprocessable,
                    "a name is 1 to 20 characters: letters A-Z a-z, blank, '-' and '.'");
    }
  }
  const auto highscores = json.find("highscores");
  if (highscores != json.end() && !highscores->is_null()) {
    if (!highscores->is_string() || !IsHex(highscores->get<std::string>()) ||
        highscores->get<std::string>().size() > 2 * kLargestHighscoreFile) {
      return Refuse(kUnprocessable, "\"highscores\" must be the game's highscore file in hex, at "
                                    "most " + std::to_string(kLargestHighscoreFile) + " bytes");
    }
    ride.highscores = highscores->get<std::string>();
  }
  const std::string problem = RecordingProblem(ride.recording, build);
  if (!problem.empty()) return Refuse(kUnprocessable, problem);
  SubmissionCheck check;
  check.ride = std::move(ride);
  return check;
}
