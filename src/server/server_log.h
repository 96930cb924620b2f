// The server's log: one JSON object a line on standard output (the journal
// under systemd), each with "time", "level" and a "message" a person reads;
// a request's lines carry its "request" id.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

// fields: the line's own ("event", "ride", "request", ...).
void LogLine(const std::string& level, const std::string& message,
             nlohmann::json fields = nlohmann::json::object());
// A statement the database failed: counted in the metrics and logged as an
// error with the event "database".
void LogDatabaseError(const std::string& message, nlohmann::json fields = nlohmann::json::object());
