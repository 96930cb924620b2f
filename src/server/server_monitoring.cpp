/*
 * Answers a monitor's two questions and records how requests were answered. Both routes draw on
 * the same gauges, gathered anew from the workers and the rides table for each request, so a
 * database error shows in the gauges instead of ending the request. The observer works apart from
 * them: it takes an answered request, counts it under its route's name and logs it.
 */
#include "server/server_monitoring.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "server/server_log.h"
#include "server/server_metrics.h"

namespace {

constexpr const char* kMetricsType = "text/plain; version=0.0.4; charset=utf-8";

// The rides waiting, or -1s when the database does not answer.
MetricsGauges Gauges(ConnectionPool& pool, VerificationWorkers& workers) {
  MetricsGauges gauges;
  gauges.verifiers = workers.workers();
  gauges.busy = workers.busy();
  try {
    // SUM over no rows is NULL, so COALESCE turns an empty queue into 0, and a negative gauge is
    // left to mean that the query failed.
    const auto rows = pool.With([](SqlConnection& c) {
      return c.Run(
          "SELECT COALESCE(SUM(CASE WHEN state = 'queued' THEN 1 ELSE 0 END), 0), "
          "COALESCE(SUM(CASE WHEN state = 'verifying' THEN 1 ELSE 0 END), 0) FROM rides "
          "WHERE state IN ('queued', 'verifying')");
    });
    gauges.queued = std::stoll(rows.at(0).at(0).value_or("0"));
    gauges.verifying = std::stoll(rows.at(0).at(1).value_or("0"));
  } catch (const SqlError& error) {
    LogDatabaseError(std::string("health: ") + error.what());
  }
  return gauges;
}

HttpResponse Health(ConnectionPool& pool, VerificationWorkers& workers) {
  const MetricsGauges gauges = Gauges(pool, workers);
  const bool reached = gauges.queued >= 0;
  nlohmann::json body{{"status", reached ? "ok" : "failing"},
                      {"database", reached},
                      {"verifiers", gauges.verifiers},
                      {"busy", gauges.busy}};
  if (reached) {
    body["queued"] = gauges.queued;
    body["verifying"] = gauges.verifying;
  }
  HttpResponse response;
  // A monitor that looks at the status code alone sees the failure too; no-store keeps a cache
  // from answering in the server's place.
  response.status = reached ? 200 : kUnavailable;
  response.body = body.dump();
  response.headers.emplace_back("Cache-Control", "no-store");
  return response;
}

}  // namespace

void AddMonitoringRoutes(ServerRoutes& routes, ConnectionPool& pool, VerificationWorkers& workers) {
  routes.Add("GET", "/api/health", [&pool, &workers](const HttpRequest&, const std::smatch&) {
    return Health(pool, workers);
  });
  routes.Add("GET", "/metrics", [&pool, &workers](const HttpRequest&, const std::smatch&) {
    HttpResponse response;
    response.contentType = kMetricsType;
    response.body = Metrics().Text(Gauges(pool, workers));
    return response;
  });
}

std::function<void(const HttpRequest&, int, double)> ObserveAnswers(const ServerRoutes& routes) {
  // routes is held by reference and must outlive the returned function.
  return [&routes](const HttpRequest& request, int status, double seconds) {
    // Counting by the route's name and not by the path keeps ids in paths from starting new
    // counts.
    const std::string route = routes.RouteName(request);
    Metrics().CountRequest(route, status);
    LogLine(status >= 500 ? "error" : "info",
            request.method + " " + request.path + " " + std::to_string(status),
            {{"event", "request"},
             {"request", request.id},
             {"method", request.method},
             {"path", request.path},
             {"route", route},
             {"status", status},
             {"ms", static_cast<int64_t>(std::llround(seconds * 1000))},
             {"client", request.address}});
  };
}
