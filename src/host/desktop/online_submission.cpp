/*
 * Sends a recorded session to a server over HTTP and turns the outcome into one message for the
 * player. SubmitSession posts the recording and the highscore bytes as JSON, repeats the post
 * while no answer comes, then polls as long as the status stays 202. It blocks the calling thread
 * throughout, sleeping between requests. Only a status of 200 whose body holds a place and a score
 * sets listed.
 */
#include "host/desktop/online_submission.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace {

constexpr const char* kRidesPath = "/api/rides";
constexpr time_t kAnswerSeconds = 30;
// The server answers a submission at once and replays it in turn; the ride
// is asked for every second until it is decided, this long at most.
constexpr auto kVerdictWait = std::chrono::minutes(3);
constexpr auto kPollStep = std::chrono::seconds(1);
// A submission that got no answer is sent again with the same key.
constexpr int kSubmissionTries = 3;
constexpr int kAccepted = 202;

// The submission's key: the same session sent again is the same ride.
std::string RequestKey(const std::string& recording, const std::string& highscoreFile) {
  // This is 64-bit FNV-1a, run over the recording and then the highscore bytes. It depends on
  // nothing else, so equal input gives an equal key in a later run too.
  uint64_t hash = 14695981039346656037ull;
  for (const std::string* part : {&recording, &highscoreFile}) {
    // Without the cast, a char of 0x80 or above would be sign-extended where char is signed and
    // disturb the upper bits of the hash.
    for (char c : *part) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  }
  char key[32];
  std::snprintf(key, sizeof key, "session-%016llx", static_cast<unsigned long long>(hash));
  return key;
}

// The file may hold any bytes, but a JSON string must be valid UTF-8, so each byte travels as two
// digits: 10 becomes "0a".
std::string Hex(const std::string& bytes) {
  std::string hex;
  for (char c : bytes) {
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(c));
    hex += digits;
  }
  return hex;
}

// "http://host:port/prefix" into "http://host:port" and "/prefix".
void SplitUrl(const std::string& url, std::string& origin, std::string& prefix) {
  const size_t hostStart = url.find("://") + 3;
  const size_t pathStart = url.find('/', hostStart);
  origin = url.substr(0, pathStart);
  prefix = pathStart == std::string::npos ? "" : url.substr(pathStart);
  while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
}

std::string ErrorOf(const std::string& body) {
  // With exceptions turned off, malformed text parses to a discarded value that is no object, so
  // the raw body is returned instead.
  const nlohmann::json answer = nlohmann::json::parse(body, nullptr, false);
  if (answer.is_object() && answer.contains("error") && answer["error"].is_string()) {
    return answer["error"].get<std::string>();
  }
  return body;
}

}  // namespace

SubmissionAnswer SubmitSession(const std::string& url, const std::string& recording,
                               const std::string& highscoreFile) {
  std::string origin, prefix;
  SplitUrl(url, origin, prefix);
  httplib::Client client(origin);
  client.set_read_timeout(kAnswerSeconds, 0);
  const nlohmann::json body = {{"recording", recording}, {"highscores", Hex(highscoreFile)}};
  const httplib::Headers key = {{"Idempotency-Key", RequestKey(recording, highscoreFile)}};
  httplib::Result response = client.Post(prefix + kRidesPath, key, body.dump(), "application/json");
  // The first post counts as a try, so at most three are made. An HTTP error status is an answer
  // too and is not retried.
  for (int tries = 1; !response && tries < kSubmissionTries; ++tries) {
    std::this_thread::sleep_for(kPollStep);
    response = client.Post(prefix + kRidesPath, key, body.dump(), "application/json");
  }
  SubmissionAnswer answer;
  if (!response) {
    answer.message = "cannot reach the online table at " + url + " (" +
                     httplib::to_string(response.error()) + ")";
    return answer;
  }
  const auto deadline = std::chrono::steady_clock::now() + kVerdictWait;
  while (response && response->status == kAccepted && std::chrono::steady_clock::now() < deadline) {
    const nlohmann::json waiting = nlohmann::json::parse(response->body, nullptr, false);
    // Without an id there is nothing to ask for; the status is still 202, so the ride is reported
    // as not yet verified.
    if (!waiting.is_object() || !waiting.contains("id")) break;
    std::this_thread::sleep_for(kPollStep);
    httplib::Result asked = client.Get(prefix + kRidesPath + "/" + waiting["id"].dump());
    // A failed poll leaves the previous 202 answer in place, which keeps the id for the next round
    // and keeps response valid after the loop.
    if (asked) response = std::move(asked);
  }
  if (response->status == kAccepted) {
    answer.message =
        "the online table has the ride but has not verified it yet; see the table later";
    return answer;
  }
  if (response->status != 200) {
    answer.message = "the online table did not list the ride: " + ErrorOf(response->body);
    return answer;
  }
  const nlohmann::json ride = nlohmann::json::parse(response->body, nullptr, false);
  if (!ride.is_object() || !ride.contains("place") || !ride.contains("score")) {
    answer.message = "the online table answered something else: " + response->body;
    return answer;
  }
  answer.listed = true;
  answer.message = "the online table lists " + ride.value("name", std::string()) + " on place " +
                   ride["place"].dump() + " with " + ride["score"].dump() + " points (" +
                   ride["deliveries"].dump() + " deliveries, progress " + ride["progress"].dump() +
                   ")";
  return answer;
}
