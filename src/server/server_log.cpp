/*
 * Builds each log entry as one JSON object and writes it to standard output; database errors are
 * also counted in the metrics on the way.
 */
#include "server/server_log.h"

#include <cstdio>
#include <mutex>
#include <utility>

#include "server/ride_api.h"
#include "server/server_metrics.h"
#include "server/verification_workers.h"

void LogLine(const std::string& level, const std::string& message, nlohmann::json fields) {
  static std::mutex mutex;
  // These three replace fields of the same name from the caller.
  fields["time"] = FormatUtcDate(MillisecondsNow());
  fields["level"] = level;
  fields["message"] = "die-zepo-server: " + message;
  // A path or a refusal may hold any bytes; the line stays valid JSON.
  const std::string line = fields.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // Held over all three calls, so lines from different threads cannot mix.
  std::lock_guard<std::mutex> lock(mutex);
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void LogDatabaseError(const std::string& message, nlohmann::json fields) {
  Metrics().CountDatabaseError();
  fields["event"] = "database";
  LogLine("error", message, std::move(fields));
}
