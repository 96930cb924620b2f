// What the server counts for a monitor, in Prometheus' text format at
// GET /metrics: requests by route and status, rides verified and refused by
// reason, how long rides waited in the queue and how long their replays
// took (histograms), database errors. Every label takes few values: routes
// are the server's own, reasons a short list.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class Histogram {
 public:
  explicit Histogram(std::vector<double> bounds)
      : bounds_(std::move(bounds)), counts_(bounds_.size()) {}
  void Observe(double value);
  // The histogram's lines under name.
  std::string Text(const std::string& name) const;

 private:
  std::vector<double> bounds_;
  std::vector<uint64_t> counts_;  // per bucket, not yet summed up
  uint64_t count_ = 0;
  double sum_ = 0;
};

// What the metrics show that is asked anew at each scrape.
struct MetricsGauges {
  int64_t queued = -1;  // -1: the database did not answer
  int64_t verifying = -1;
  int verifiers = 0;
  int busy = 0;
};

class ServerMetrics {
 public:
  void CountRequest(const std::string& route, int status);
  // reason: "" for a ride verified.
  void CountVerdict(const std::string& reason);
  void ObserveQueueWait(double seconds);
  void ObserveReplay(double seconds);
  void CountDatabaseError();
  std::string Text(const MetricsGauges& gauges) const;

 private:
  mutable std::mutex mutex_;
  std::map<std::pair<std::string, int>, uint64_t> requests_;
  uint64_t verified_ = 0;
  std::map<std::string, uint64_t> refused_;
  Histogram queueWait_{{0.1, 0.5, 1, 2, 5, 10, 30, 60, 120, 300, 600}};
  Histogram replay_{{0.1, 0.25, 0.5, 1, 2, 5, 10, 20, 30, 60}};
  uint64_t databaseErrors_ = 0;
};

// The server's one set of metrics.
ServerMetrics& Metrics();

// A refusal's reason as the metrics name it: copy, limits, no_name,
// server_fault or rules (what the replay found against the game's rules).
std::string RefusalReason(const std::string& refusal);
