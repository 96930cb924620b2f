/*
 * Turns the body of a ride's submission into either a NewRide or an HTTP status with the reason
 * for refusing it. A SAX handler picks the three known strings out of the JSON while it counts
 * values and depth, so an outsized body stops the parse early. CheckSubmission then tests the
 * fields one by one, and leaves the recording's header, build and script to the end, when the
 * cheaper checks have passed. Nothing is stored here.
 */
#include "server/ride_submission.h"

#include <nlohmann/json.hpp>

#include "flow/game.h"
#include "host/core/input_recording.h"
#include "host/core/input_script.h"
#include "server/http_message.h"

namespace {

// A submission is a flat object of a few strings; anything nested deeper or
// holding more values is not one, and is given up as soon as it is seen.
constexpr int kDeepestNesting = 16;
constexpr size_t kMostValues = 4096;

// Leaves ride empty, which is how a refusal differs from an accepted submission.
SubmissionCheck Refuse(int status, const std::string& error) {
  SubmissionCheck check;
  check.status = status;
  check.error = error;
  return check;
}

// Two digits make a byte, so an odd length fails; empty text passes. The cast is needed because
// isxdigit is undefined for negative char values.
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
           "replays " +
           DescribeBuild(build);
  }
  if (*header->build != build) {
    return "recorded by another build of the game (" + DescribeBuild(*header->build) +
           "); this server replays " + DescribeBuild(build);
  }
  // The whole text is parsed only after the header's build has matched. The script is dropped
  // again; only its error counts here.
  const InputScript script = ParseInputScript(recording, "recording");
  if (!script.error.empty()) return "malformed recording: " + script.error;
  return "";
}

// The submission's fields as the JSON is read, keeping only the strings of
// the known fields: whatever else is in the body costs no memory.
class SubmissionFields : public nlohmann::json_sax<nlohmann::json> {
 public:
  // With present set but neither text nor null, the value was a number, a boolean, an array or an
  // object.
  struct Field {
    bool present = false;
    bool text = false;  // a string (else null or another kind of value)
    bool null = false;
    std::string value;
  };
  Field name, recording, highscores;
  bool object = false;  // the body is one object
  bool overBudget = false;

  bool null() override { return Value(kNull); }
  bool boolean(bool) override { return Value(kOther); }
  bool number_integer(number_integer_t) override { return Value(kOther); }
  bool number_unsigned(number_unsigned_t) override { return Value(kOther); }
  bool number_float(number_float_t, const string_t&) override { return Value(kOther); }
  bool binary(binary_t&) override { return Value(kOther); }
  bool string(string_t& text) override {
    // The target is noted first, because Value() clears current_ and resets the field to an empty
    // string. The text may only be moved in after that.
    Field* field = depth_ == 1 ? current_ : nullptr;
    if (!Value(kText)) return false;
    if (field) field->value = std::move(text);
    return true;
  }
  bool start_object(std::size_t) override {
    // Tested before Open() raises the depth, so only the outermost object counts; a body that is
    // an array or a bare string leaves this false.
    if (depth_ == 0) object = true;
    return Open();
  }
  bool key(string_t& text) override {
    // Keys use up the budget too: {"name":"Anna"} counts 3, for the object, the key and the
    // string.
    if (depth_ != 1) return Count();
    // An unknown key gives a null target, so its value is dropped. If a known key comes twice, the
    // later value replaces the earlier one.
    current_ = text == "name"         ? &name
               : text == "recording"  ? &recording
               : text == "highscores" ? &highscores
                                      : nullptr;
    return Count();
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  enum Kind { kNull, kText, kOther };

  // Returning false makes the parser stop, here at the 4097th value.
  bool Count() {
    if (++values_ > kMostValues) overBudget = true;
    return !overBudget;
  }
  bool Value(Kind kind) {
    if (depth_ == 1 && current_) {
      *current_ = Field{true, kind == kText, kind == kNull, ""};
      current_ = nullptr;
    }
    return Count();
  }
  // An array or object under a known key marks the field present but not text. The outermost
  // object is depth 1, so the 17th level breaks the limit.
  bool Open() {
    if (depth_ == 1 && current_) {
      *current_ = Field{true, false, false, ""};
      current_ = nullptr;
    }
    if (++depth_ > kDeepestNesting) overBudget = true;
    return Count();
  }
  bool Close() {
    --depth_;
    if (depth_ == 1) current_ = nullptr;
    return true;
  }

  int depth_ = 0;
  size_t values_ = 0;
  Field* current_ = nullptr;
};

}  // namespace

bool IsRideName(const std::string& name) {
  if (name.empty() || name.size() > kLongestRideName) return false;
  bool letters = false;
  for (char c : name) {
    if (!IsHighscoreNameCharacter(static_cast<unsigned char>(c))) return false;
    // Any character but a blank sets this, so "-" alone is a name and "   " is not.
    letters = letters || c != ' ';
  }
  return letters;
}

std::string DescribeBuild(const GameBuild& build) {
  return build.programVersion + " data " + build.dataHash;
}

SubmissionCheck CheckSubmission(const std::string& body, const GameBuild& build) {
  SubmissionFields fields;
  const bool parsed = nlohmann::json::sax_parse(body, &fields);
  // Comes before the test of parsed: a parse stopped by the budget also returns false and would
  // get the less exact message.
  if (fields.overBudget) {
    return Refuse(kBadRequest, "the body nests deeper than " + std::to_string(kDeepestNesting) +
                                   " or holds more than " + std::to_string(kMostValues) +
                                   " values: not a ride's submission");
  }
  if (!parsed || !fields.object) {
    return Refuse(kBadRequest, "the body must be a JSON object with \"name\" and \"recording\"");
  }
  if (!fields.recording.text) {
    return Refuse(kBadRequest, "\"recording\" must be the text of a recording");
  }
  NewRide ride;
  ride.recording = std::move(fields.recording.value);
  // This is the size after JSON escapes are decoded; kLargestRequest is the separate, larger limit
  // for the raw body.
  if (ride.recording.size() > kLargestRecording) {
    return Refuse(kTooLarge, "the recording is larger than " +
                                 std::to_string(kLargestRecording >> 20) + " MiB");
  }
  // A null name counts as left out, and an empty one is kept empty without the name check.
  if (fields.name.present && !fields.name.null) {
    if (!fields.name.text) return Refuse(kBadRequest, "\"name\" must be a string");
    ride.name = std::move(fields.name.value);
    if (!ride.name.empty() && !IsRideName(ride.name)) {
      return Refuse(kUnprocessable,
                    "a name is 1 to 20 characters: letters A-Z a-z, blank, '-' and '.'");
    }
  }
  if (fields.highscores.present && !fields.highscores.null) {
    const std::string& hex = fields.highscores.value;
    // Two digits a byte: 184 bytes allow up to 368 digits.
    if (!fields.highscores.text || !IsHex(hex) || hex.size() > 2 * kLargestHighscoreFile) {
      return Refuse(kUnprocessable,
                    "\"highscores\" must be the game's highscore file in hex, at "
                    "most " +
                        std::to_string(kLargestHighscoreFile) + " bytes");
    }
    ride.highscores = std::move(fields.highscores.value);
  }
  const std::string problem = RecordingProblem(ride.recording, build);
  if (!problem.empty()) return Refuse(kUnprocessable, problem);
  SubmissionCheck check;
  check.ride = std::move(ride);
  return check;
}
