// The server's HTTP interface, JSON in and out:
//   POST /api/rides                {"name", "recording"[, "highscores"]}, any content type;
//                                  header Idempotency-Key: a retry with the same key
//                                  from the same address finds the ride it stored
//        → 202 {"id", "state"} at once, "state" "queued" or "verifying": poll
//          GET /api/rides/ID (Location, Retry-After); for a key already sent the
//          ride's answer as GET gives it; 4xx {"error"} for what cannot be a ride
//   GET  /api/rides/ID             202 {"id", "state"} while waiting; 200 {"id", "name",
//                                  "score", "deliveries", "progress", "date", "place",
//                                  "highscores"} once verified; 422 {"id", "error"} refused
//   GET  /api/rides/ID/recording   a verified ride's recording, as text
//   GET  /api/table?limit=N        {"rides": [{"id", "name", "score", "deliveries",
//                                   "progress", "date"}]}, best first (N 1..100, default 10)
//   GET  /api/build                {"version", "data"}: the build rides must be recorded on
#pragma once

#include <string>

#include "host/core/game_build.h"
#include "server/connection_pool.h"
#include "server/rate_limit.h"
#include "server/server_routes.h"
#include "server/verification_workers.h"

// Sent with every file of the page (--web) as a Server-Timing entry, which
// the page reads from its own navigation: it knows it can reach the table
// without asking a plain file server for anything it lacks.
constexpr const char* kTableHeader = "Server-Timing";
constexpr const char* kTableTiming = "die-zepo-table";

// How long a client waits before it asks for a queued ride again.
constexpr int kPollSeconds = 1;

struct RideApi {
  ConnectionPool& pool;
  VerificationWorkers& workers;
  RateLimit& rateLimit;
  GameBuild build;
};

void AddRideApiRoutes(ServerRoutes& routes, RideApi& api);

// "2026-12-22T10:43:54Z"
std::string FormatUtcDate(int64_t millisecondsSince1970);
