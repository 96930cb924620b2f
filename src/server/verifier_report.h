// What a verifier process hands back to the server, in a file of lines:
//
//   accepted                  refused
//   score 161                 the recording stops before its ride ends: ...
//   deliveries 62
//   progress 99
//   name Autopilot
#pragma once

#include <optional>
#include <string>

#include "server/ride_replay.h"

std::string FormatVerifierReport(const ReplayVerdict& verdict);
// nullopt when the text is no report (the verifier died before writing it).
std::optional<ReplayVerdict> ReadVerifierReport(const std::string& text);
