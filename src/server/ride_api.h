// The server's HTTP interface, JSON in and out:
//   POST /api/rides                {"name", "recording"[, "highscores"]}
//        → 200 {"id", "name", "score", "deliveries", "progress", "place"} once replayed,
//          4xx {"error"} when refused, 202 {"id", "state"} when still queued
//   GET  /api/rides/ID             the ride's state and, once verified, its result and
//                                  "highscores", the table its session started with
//   GET  /api/rides/ID/recording   a verified ride's recording, as text
//   GET  /api/table?limit=N        {"rides": [{"id", "name", "score", "deliveries",
//                                   "progress", "date"}]}, best first (N 1..100, default 10)
//   GET  /api/build                {"version", "data"}: the build rides must be recorded on
#pragma once

#include <chrono>
#include <string>

#include <httplib.h>

#include "host/core/game_build.h"
#include "server/connection_pool.h"
#include "server/rate_limit.h"
#include "server/verification_workers.h"

// Sent with every file of the page (--web) as a Server-Timing entry, which
// the page reads from its own navigation: it knows it can reach the table
// without asking a plain file server for anything it lacks.
constexpr const char* kTableHeader = "Server-Timing";
constexpr const char* kTableTiming = "die-zepo-table";

// How long POST /api/rides waits for the replay before it answers 202.
constexpr std::chrono::seconds kAnswerWait{120};

struct RideApi {
  ConnectionPool& pool;
  VerificationWorkers& workers;
  RateLimit& rateLimit;
  GameBuild build;
  std::string trustedProxy;  // "" = X-Forwarded-For is never believed
};

void InstallRideApi(httplib::Server& server, RideApi& api);

// "2026-12-22T10:43:54Z"
std::string FormatUtcDate(int64_t millisecondsSince1970);
