/*
 * Answers the routes for submitting a ride, asking after it, fetching its recording, the table of
 * best rides and the build. A submission passes the rate limit before its body is read, is
 * checked, stored and left to the workers; the client then asks for the ride by its id until it is
 * verified or refused. Database work borrows a connection through the pool's With, and the routes
 * that do any are wrapped in Guarded. Dates are computed here from milliseconds, without the C
 * library's calendar.
 */
#include "server/ride_api.h"

#include <cctype>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "server/ride_submission.h"
#include "server/server_log.h"

namespace {

using nlohmann::json;

constexpr int kDefaultTableLength = 10;
constexpr int kLongestTable = 100;

// The longest key a client may send with a submission.
constexpr size_t kLongestRequestKey = 128;

HttpResponse Answer(int status, const json& body) {
  HttpResponse response;
  response.status = status;
  response.body = body.dump();
  return response;
}

json RideResult(const StoredRide& ride) {
  return json{{"id", ride.id},
              {"name", ride.name},
              {"score", ride.score},
              {"deliveries", ride.deliveries},
              {"progress", ride.progress},
              {"date", FormatUtcDate(ride.submittedAt)}};
}

// The ride as its submitter learns of it.
HttpResponse RideAnswer(RideApi& api, const StoredRide& ride) {
  // Must come before the next branch, which takes every verified ride for a listed one.
  if (ride.state == QueueState::kVerified && !ride.listed) {
    return Answer(kNotFound,
                  json{{"id", ride.id}, {"error", "the ride is not listed in this table"}});
  }
  if (ride.state == QueueState::kVerified) {
    json result = RideResult(ride);
    result["place"] = api.pool.With([&](SqlConnection& c) { return PlaceOf(c, ride); });
    result["highscores"] = ride.highscores;
    return Answer(200, result);
  }
  if (ride.state == QueueState::kRefused) {
    return Answer(kUnprocessable, json{{"id", ride.id}, {"error", ride.refusal}});
  }
  // Still queued or being verified: the client is told where to ask again and after how many
  // seconds.
  HttpResponse waiting = Answer(
      kAccepted,
      json{{"id", ride.id}, {"state", ride.state == QueueState::kQueued ? "queued" : "verifying"}});
  waiting.headers.emplace_back("Location", "/api/rides/" + std::to_string(ride.id));
  waiting.headers.emplace_back("Retry-After", std::to_string(kPollSeconds));
  return waiting;
}

// A key is up to 128 of A-Z a-z 0-9 and - _ . : (a hash, a random number).
bool IsRequestKey(const std::string& key) {
  if (key.empty() || key.size() > kLongestRequestKey) return false;
  for (char c : key) {
    // isalnum is undefined for negative values, which a plain char can have, hence the cast.
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.' &&
        c != ':') {
      return false;
    }
  }
  return true;
}

// Before the body is read: an address over its limit sends nothing more.
std::optional<HttpResponse> AdmitSubmission(RideApi& api, const HttpRequest& head) {
  // nullopt lets the body be read. The submission is counted before its content is checked, so a
  // faulty one uses up the allowance too.
  if (api.rateLimit.Admit(head.address, std::chrono::steady_clock::now())) return std::nullopt;
  HttpResponse refused = ErrorResponse(
      kTooManyRequests, "too many rides from your address this minute; try again in a minute");
  refused.headers.emplace_back("Retry-After", "60");
  return refused;
}

HttpResponse SubmitRide(RideApi& api, const HttpRequest& request) {
  const std::string key = request.Header("idempotency-key");
  // The key may be missing; only one that is sent has to fit.
  if (!key.empty() && !IsRequestKey(key)) {
    return ErrorResponse(kBadRequest, "Idempotency-Key is up to " +
                                          std::to_string(kLongestRequestKey) +
                                          " of A-Z a-z 0-9 - _ . :");
  }
  SubmissionCheck check = CheckSubmission(request.body, api.build);
  if (!check.ride) return ErrorResponse(check.status, check.error);
  check.ride->address = request.address;
  check.ride->requestKey = key;
  const AddedRide added =
      api.pool.With([&](SqlConnection& c) { return AddRide(c, *check.ride, MillisecondsNow()); });
  // Comes after AddRide has returned, so that a woken worker can find the ride.
  api.workers.Wake();
  // Read back by its id rather than built from the submission, so that the answer shows the state
  // the stored ride has now.
  const auto ride = api.pool.With([&](SqlConnection& c) { return FindRide(c, added.id); });
  if (!ride) return ErrorResponse(kUnavailable, "the ride was stored but cannot be read back");
  return RideAnswer(api, *ride);
}

std::optional<int64_t> RideId(const std::smatch& groups) {
  const std::string digits = groups[1];
  // 18 digits always fit a signed 64-bit number, while a longer run could make stoll throw; the
  // callers treat it as a ride that does not exist.
  if (digits.empty() || digits.size() > 18) return std::nullopt;
  return std::stoll(digits);
}

HttpResponse ShowRide(RideApi& api, const std::smatch& groups) {
  const auto id = RideId(groups);
  const auto ride =
      id ? api.pool.With([&](SqlConnection& c) { return FindRide(c, *id); }) : std::nullopt;
  if (!ride) return ErrorResponse(kNotFound, "no such ride");
  return RideAnswer(api, *ride);
}

HttpResponse SendRecording(RideApi& api, const std::smatch& groups) {
  const auto id = RideId(groups);
  const auto recording =
      id ? api.pool.With([&](SqlConnection& c) { return RecordingOf(c, *id); }) : std::nullopt;
  if (!recording) return ErrorResponse(kNotFound, "no verified ride with that number");
  HttpResponse response;
  response.contentType = "text/plain; charset=utf-8";
  response.body = *recording;
  return response;
}

HttpResponse SendTable(RideApi& api, const HttpRequest& request) {
  int limit = kDefaultTableLength;
  const auto asked = request.query.find("limit");
  if (asked != request.query.end()) {
    const std::string& text = asked->second;
    // With at most 3 digits stoi cannot overflow. Anything else becomes 0 and is refused along
    // with numbers out of range: "25" passes, while "0", "101" and "ten" do not.
    const bool digits = !text.empty() && text.size() <= 3 &&
                        text.find_first_not_of("0123456789") == std::string::npos;
    limit = digits ? std::stoi(text) : 0;
    if (limit < 1 || limit > kLongestTable) {
      return ErrorResponse(kBadRequest,
                           "limit must be a whole number 1.." + std::to_string(kLongestTable));
    }
  }
  // Made an array from the start, so that an empty table is sent as [] and not as null.
  json rides = json::array();
  for (const StoredRide& ride :
       api.pool.With([&](SqlConnection& c) { return BestRides(c, limit); })) {
    rides.push_back(RideResult(ride));
  }
  return Answer(200, json{{"rides", rides}});
}

// Every answer's database trouble becomes a 503 with the reason logged.
template <typename Work>
RouteAnswer Guarded(Work work) {
  // The route keeps its own copy of work. Only SqlError is turned into an answer here; other
  // exceptions go on to the caller.
  return [work](const HttpRequest& request, const std::smatch& groups) {
    try {
      return work(request, groups);
    } catch (const SqlError& error) {
      LogDatabaseError(error.what(), {{"request", request.id}});
      return ErrorResponse(kUnavailable, "the rides database cannot be reached; try again later");
    }
  };
}

// Days since 1970-01-01 to year, month, day (proleptic Gregorian).
void CivilDate(int64_t days, int64_t& year, unsigned& month, unsigned& day) {
  // Counts from 0000-03-01 instead of 1970-01-01: when years begin in March, the leap day is the
  // last day of its year and shifts no month.
  days += 719468;
  // An era is 400 years, or 146097 days. The subtraction makes the division round down for
  // negative days: -1 gives era -1 and day 146096 of it.
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const unsigned dayOfEra = static_cast<unsigned>(days - era * 146097);
  // Takes the leap days out before dividing by 365. 1970-01-01 is day 135080 of era 4: (135080 -
  // 92 + 3 - 0) / 365 = 369.
  const unsigned yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  // In the same example 135080 - (134685 + 92 - 3) = 306, counted from 1 March as 0.
  const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // From March on, each five months have 153 days. 306 gives 1532 / 153 = 10, and the day is 306 -
  // 306 + 1 = 1.
  const unsigned shiftedMonth = (5 * dayOfYear + 2) / 153;
  day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
  // March is 0, so 10 becomes January (10 - 9 = 1). January and February belong to the next
  // calendar year: 369 + 4 * 400 + 1 = 1970.
  month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
  year = static_cast<int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0);
}

}  // namespace

std::string FormatUtcDate(int64_t millisecondsSince1970) {
  constexpr int64_t kMillisecondsPerDay = 86400000;
  int64_t days = millisecondsSince1970 / kMillisecondsPerDay;
  int64_t rest = millisecondsSince1970 % kMillisecondsPerDay;
  // Division rounds toward zero, so a time before 1970 has to be moved to the day before: -1
  // becomes day -1 with 86399999 left, which prints as 1969-12-31T23:59:59Z.
  if (rest < 0) {
    rest += kMillisecondsPerDay;
    --days;
  }
  int64_t year = 0;
  unsigned month = 0, day = 0;
  CivilDate(days, year, month, day);
  const int64_t seconds = rest / 1000;
  char text[64];  // room for any 64-bit year
  std::snprintf(text, sizeof text, "%04lld-%02u-%02uT%02lld:%02lld:%02lldZ",
                static_cast<long long>(year), month, day, static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return text;
}

// The handlers keep a reference to api, so it must outlive routes.
void AddRideApiRoutes(ServerRoutes& routes, RideApi& api) {
  routes.Add("POST", "/api/rides", Guarded([&api](const HttpRequest& request, const std::smatch&) {
               return SubmitRide(api, request);
             }),
             [&api](const HttpRequest& head) { return AdmitSubmission(api, head); });
  routes.Add("GET", R"(/api/rides/(\d+))",
             Guarded([&api](const HttpRequest&, const std::smatch& groups) {
               return ShowRide(api, groups);
             }));
  routes.Add("GET", R"(/api/rides/(\d+)/recording)",
             Guarded([&api](const HttpRequest&, const std::smatch& groups) {
               return SendRecording(api, groups);
             }));
  routes.Add("GET", "/api/table", Guarded([&api](const HttpRequest& request, const std::smatch&) {
               return SendTable(api, request);
             }));
  // Needs no Guarded, as it asks nothing of the database.
  routes.Add("GET", "/api/build", [&api](const HttpRequest&, const std::smatch&) {
    return Answer(200, json{{"version", api.build.programVersion}, {"data", api.build.dataHash}});
  });
}
