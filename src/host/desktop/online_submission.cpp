#include "host/desktop/online_submission.h"

#include <cstdio>

#include <httplib.h>
#include <nlohmann/json.hpp>

namespace {

constexpr const char* kRidesPath = "/api/rides";
constexpr time_t kAnswerSeconds = 180;  // the server replays the ride before it answers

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
  const auto response = client.Post(prefix + kRidesPath, body.dump(), "application/json");
  SubmissionAnswer answer;
  if (!response) {
    answer.message = "cannot reach the online table at " + url + " (" +
                     httplib::to_string(response.error()) + ")";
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
                   ride["deliveries"].dump() + " deliveries, progress " +
                   ride["progress"].dump() + ")";
  return answer;
}
