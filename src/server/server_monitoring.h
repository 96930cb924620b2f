// What a monitor asks the server, and what it tells of itself:
//   GET /api/health  200 {"status": "ok", "database": true, "queued", "verifying",
//                    "verifiers", "busy"}; 503 with "database": false when the
//                    rides database cannot be reached
//   GET /metrics     Prometheus' text format (server_metrics.h)
// and every answer counted by route and status and logged as one JSON line
// with its request id.
#pragma once

#include <functional>

#include "server/connection_pool.h"
#include "server/server_routes.h"
#include "server/verification_workers.h"

void AddMonitoringRoutes(ServerRoutes& routes, ConnectionPool& pool, VerificationWorkers& workers);

// For HttpHandlers::answered.
std::function<void(const HttpRequest&, int, double)> ObserveAnswers(const ServerRoutes& routes);
