#include "server/ride_api.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "server/client_address.h"
#include "server/ride_submission.h"

namespace {

using nlohmann::json;

constexpr int kDefaultTableLength = 10;
constexpr int kLongestTable = 100;
constexpr int kAccepted = 202;
constexpr int kBadRequest = 400;
constexpr int kNotFound = 404;
constexpr int kUnprocessable = 422;
constexpr int kTooManyRequests = 429;
constexpr int kUnavailable = 503;

void Answer(httplib::Response& response, int status, const json& body) {
  response.status = status;
  response.set_content(body.dump(), "application/json");
}

void Refuse(httplib::Response& response, int status, const std::string& error) {
  Answer(response, status, json{{"error", error}});
}

json RideResult(const StoredRide& ride) {
  return json{{"id", ride.id},
              {"name", ride.name},
              {"score", ride.score},
              {"deliveries", ride.deliveries},
              {"progress", ride.progress},
              {"date", FormatUtcDate(ride.submittedAt)}};
}

// The ride as its submitter learns of it: the status and the body.
std::pair<int, json> RideAnswer(RideApi& api, const StoredRide& ride) {
  if (ride.state == QueueState::kVerified && !ride.listed) {
    return {kNotFound, json{{"id", ride.id}, {"error", "the ride is not listed in this table"}}};
  }
  if (ride.state == QueueState::kVerified) {
    json result = RideResult(ride);
    result["place"] = api.pool.With([&](SqlConnection& c) { return PlaceOf(c, ride); });
    return {200, result};
  }
  if (ride.state == QueueState::kRefused) {
    return {kUnprocessable, json{{"id", ride.id}, {"error", ride.refusal}}};
  }
  return {kAccepted, json{{"id", ride.id},
                          {"state", ride.state == QueueState::kQueued ? "queued" : "verifying"}}};
}

void SubmitRide(RideApi& api, const httplib::Request& request, httplib::Response& response) {
  const std::string address =
      ClientAddress(request.remote_addr, request.get_header_value(kForwardedFor), api.trustedProxy);
  if (!api.rateLimit.Admit(address, std::chrono::steady_clock::now())) {
    return Refuse(response, kTooManyRequests,
                  "too many rides from your address this minute; try again in a minute");
  }
  SubmissionCheck check = CheckSubmission(request.body, api.build);
  if (!check.ride) return Refuse(response, check.status, check.error);
  check.ride->address = address;
  const int64_t id =
      api.pool.With([&](SqlConnection& c) { return AddRide(c, *check.ride, MillisecondsNow()); });
  api.workers.Wake();
  const auto ride = api.workers.AwaitVerdict(id, kAnswerWait);
  if (!ride) return Refuse(response, kUnavailable, "the ride was stored but cannot be read back");
  const auto [status, body] = RideAnswer(api, *ride);
  Answer(response, status, body);
}

std::optional<int64_t> RideId(const httplib::Request& request) {
  const std::string& digits = request.matches[1];
  if (digits.empty() || digits.size() > 18) return std::nullopt;
  return std::stoll(digits);
}

void ShowRide(RideApi& api, const httplib::Request& request, httplib::Response& response) {
  const auto id = RideId(request);
  const auto ride =
      id ? api.pool.With([&](SqlConnection& c) { return FindRide(c, *id); }) : std::nullopt;
  if (!ride) return Refuse(response, kNotFound, "no such ride");
  auto [status, body] = RideAnswer(api, *ride);
  if (ride->listed) body["highscores"] = ride->highscores;
  Answer(response, status, body);
}

void SendRecording(RideApi& api, const httplib::Request& request, httplib::Response& response) {
  const auto id = RideId(request);
  const auto recording =
      id ? api.pool.With([&](SqlConnection& c) { return RecordingOf(c, *id); }) : std::nullopt;
  if (!recording) return Refuse(response, kNotFound, "no verified ride with that number");
  response.set_content(*recording, "text/plain; charset=utf-8");
}

void SendTable(RideApi& api, const httplib::Request& request, httplib::Response& response) {
  int limit = kDefaultTableLength;
  if (request.has_param("limit")) {
    const std::string text = request.get_param_value("limit");
    const bool digits = !text.empty() && text.size() <= 3 &&
                        text.find_first_not_of("0123456789") == std::string::npos;
    limit = digits ? std::stoi(text) : 0;
    if (limit < 1 || limit > kLongestTable) {
      return Refuse(response, kBadRequest,
                    "limit must be a whole number 1.." + std::to_string(kLongestTable));
    }
  }
  json rides = json::array();
  for (const StoredRide& ride :
       api.pool.With([&](SqlConnection& c) { return BestRides(c, limit); })) {
    rides.push_back(RideResult(ride));
  }
  Answer(response, 200, json{{"rides", rides}});
}

// Every handler's database trouble becomes a 503 with the reason logged.
template <typename Handler>
httplib::Server::Handler Guarded(RideApi& api, Handler handler) {
  return [&api, handler](const httplib::Request& request, httplib::Response& response) {
    try {
      handler(api, request, response);
    } catch (const SqlError& error) {
      std::fprintf(stderr, "die-zepo-server: %s\n", error.what());
      Refuse(response, kUnavailable, "the rides database cannot be reached; try again later");
    }
  };
}

// Days since 1970-01-01 to year, month, day (proleptic Gregorian).
void CivilDate(int64_t days, int64_t& year, unsigned& month, unsigned& day) {
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const unsigned dayOfEra = static_cast<unsigned>(days - era * 146097);
  const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const unsigned shiftedMonth = (5 * dayOfYear + 2) / 153;
  day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
  month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
  year = static_cast<int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0);
}

}  // namespace

std::string FormatUtcDate(int64_t millisecondsSince1970) {
  constexpr int64_t kMillisecondsPerDay = 86400000;
  int64_t days = millisecondsSince1970 / kMillisecondsPerDay;
  int64_t rest = millisecondsSince1970 % kMillisecondsPerDay;
  if (rest < 0) {
    rest += kMillisecondsPerDay;
    --days;
  }
  int64_t year = 0;
  unsigned month = 0, day = 0;
  CivilDate(days, year, month, day);
  const int64_t seconds = rest / 1000;
  char text[32];
  std::snprintf(text, sizeof text, "%04lld-%02u-%02uT%02lld:%02lld:%02lldZ",
                static_cast<long long>(year), month, day, static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return text;
}

void InstallRideApi(httplib::Server& server, RideApi& api) {
  server.Post("/api/rides", Guarded(api, SubmitRide));
  server.Get(R"(/api/rides/(\d+))", Guarded(api, ShowRide));
  server.Get(R"(/api/rides/(\d+)/recording)", Guarded(api, SendRecording));
  server.Get("/api/table", Guarded(api, SendTable));
  server.Get("/api/build", [&api](const httplib::Request&, httplib::Response& response) {
    Answer(response, 200, json{{"version", api.build.programVersion}, {"data", api.build.dataHash}});
  });
}
