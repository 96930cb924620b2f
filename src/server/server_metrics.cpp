/*
 * Counts what the server does and writes it out as text for a monitor to fetch. The counting
 * methods and Text() of ServerMetrics share one mutex, so threads may call them at once; Histogram
 * has no lock of its own and relies on that one. Counts are kept in memory only and start at zero
 * with the process. The gauges are not kept here but handed to Text() by its caller.
 */
#include "server/server_metrics.h"

#include <cstdio>

namespace {

// 17 significant digits are enough to read back the same double, so 0.1 appears as
// 0.10000000000000001. The longest such text has 24 characters and fits the buffer.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// A label's value with the escapes the text format wants.
std::string Quoted(const std::string& value) {
  // A backslash or quote gets a backslash before it, and a line break becomes the two characters
  // \n, since a real one would end the sample's line.
  std::string quoted = "\"";
  for (char c : value) {
    if (c == '\\' || c == '"') quoted += '\\';
    quoted += c == '\n' ? std::string("\\n") : std::string(1, c);
  }
  return quoted + "\"";
}

std::string Heading(const std::string& name, const std::string& type, const std::string& help) {
  return "# HELP " + name + " " + help + "\n# TYPE " + name + " " + type + "\n";
}

}  // namespace

// Adds the value to the first bucket whose bound is not below it, which needs the bounds in rising
// order. A value above the last bound goes into no bucket and shows only in count_ and sum_.
void Histogram::Observe(double value) {
  for (size_t i = 0; i < bounds_.size(); ++i) {
    if (value <= bounds_[i]) {
      ++counts_[i];
      break;
    }
  }
  ++count_;
  sum_ += value;
}

// The format wants running totals, so the buckets are summed up here. Waits of 0.3, 3 and 700
// seconds give 0 at 0.1, 1 at 0.5, 2 from 5 up to 600, and 3 at +Inf.
std::string Histogram::Text(const std::string& name) const {
  std::string text;
  uint64_t below = 0;
  for (size_t i = 0; i < bounds_.size(); ++i) {
    below += counts_[i];
    text += name + "_bucket{le=" + Quoted(Number(bounds_[i])) + "} " + std::to_string(below) + "\n";
  }
  text += name + "_bucket{le=\"+Inf\"} " + std::to_string(count_) + "\n";
  text += name + "_sum " + Number(sum_) + "\n";
  text += name + "_count " + std::to_string(count_) + "\n";
  return text;
}

void ServerMetrics::CountRequest(const std::string& route, int status) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The map starts a new pair of route and status at zero, so a pair appears in the text only once
  // it has been counted.
  ++requests_[{route, status}];
}

void ServerMetrics::CountVerdict(const std::string& reason) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (reason.empty()) {
    ++verified_;
  } else {
    ++refused_[reason];
  }
}

void ServerMetrics::ObserveQueueWait(double seconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  queueWait_.Observe(seconds);
}

void ServerMetrics::ObserveReplay(double seconds) {
  std::lock_guard<std::mutex> lock(mutex_);
  replay_.Observe(seconds);
}

void ServerMetrics::CountDatabaseError() {
  std::lock_guard<std::mutex> lock(mutex_);
  ++databaseErrors_;
}

std::string ServerMetrics::Text(const MetricsGauges& gauges) const {
  // Held for the whole text, so all the counts in one answer belong to the same moment.
  std::lock_guard<std::mutex> lock(mutex_);
  std::string text =
      Heading("die_zepo_requests_total", "counter", "HTTP requests answered, by route and status.");
  for (const auto& [key, count] : requests_) {
    text += "die_zepo_requests_total{route=" + Quoted(key.first) +
            ",status=" + Quoted(std::to_string(key.second)) + "} " + std::to_string(count) + "\n";
  }
  text += Heading("die_zepo_rides_verified_total", "counter", "Rides the replay verified.");
  text += "die_zepo_rides_verified_total " + std::to_string(verified_) + "\n";
  text += Heading("die_zepo_rides_refused_total", "counter", "Rides refused, by reason.");
  for (const auto& [reason, count] : refused_) {
    text += "die_zepo_rides_refused_total{reason=" + Quoted(reason) + "} " + std::to_string(count) +
            "\n";
  }
  text += Heading("die_zepo_queue_wait_seconds", "histogram",
                  "From a ride's submission to a verifier taking it.");
  text += queueWait_.Text("die_zepo_queue_wait_seconds");
  text += Heading("die_zepo_replay_seconds", "histogram", "One replay in its verifier process.");
  text += replay_.Text("die_zepo_replay_seconds");
  text += Heading("die_zepo_database_errors_total", "counter", "Statements the database failed.");
  text += "die_zepo_database_errors_total " + std::to_string(databaseErrors_) + "\n";
  // Without an answer from the database both lines are left out, rather than showing -1 as a
  // number of rides. queued alone decides this for verifying too.
  if (gauges.queued >= 0) {
    text += Heading("die_zepo_rides_waiting", "gauge", "Rides in the queue, by state.");
    text += "die_zepo_rides_waiting{state=\"queued\"} " + std::to_string(gauges.queued) + "\n";
    text +=
        "die_zepo_rides_waiting{state=\"verifying\"} " + std::to_string(gauges.verifying) + "\n";
  }
  text += Heading("die_zepo_verifiers", "gauge", "This server's verifiers.");
  text += "die_zepo_verifiers " + std::to_string(gauges.verifiers) + "\n";
  text +=
      Heading("die_zepo_verifiers_busy", "gauge", "This server's verifiers replaying a ride now.");
  text += "die_zepo_verifiers_busy " + std::to_string(gauges.busy) + "\n";
  return text;
}

ServerMetrics& Metrics() {
  // A local static is set up once, even if several threads make the first call together.
  static ServerMetrics metrics;
  return metrics;
}

std::string RefusalReason(const std::string& refusal) {
  const std::pair<const char*, const char*> kinds[] = {{"copy", "copy"},
                                                       {"limits", "limits"},
                                                       {"no name", "no_name"},
                                                       {"the server failed", "server_fault"}};
  // The first phrase found anywhere in the text wins, so a refusal with both "copy" and "limits"
  // counts as copy. Whatever matches none becomes "rules", which keeps the label to five values.
  for (const auto& [phrase, reason] : kinds) {
    if (refusal.find(phrase) != std::string::npos) return reason;
  }
  return "rules";
}
