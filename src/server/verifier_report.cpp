/*
 * Turns a replay's verdict into lines of text and back, so that it can pass through a file. Writer
 * and reader depend on the same order of lines: a first word that decides the form, then either
 * the reason or the ride's fields, each behind its own word. A missing or misnamed field gives no
 * verdict.
 */
#include "server/verifier_report.h"

#include <sstream>

namespace {

constexpr const char* kAccepted = "accepted";
constexpr const char* kRefused = "refused";

// A line break inside a name would push the course line out of its place for the reader.
std::string OneLine(const std::string& text) {
  std::string line = text;
  for (char& c : line) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  return line;
}

}  // namespace

std::string FormatVerifierReport(const ReplayVerdict& verdict) {
  if (!verdict.accepted) return std::string(kRefused) + "\n" + OneLine(verdict.refusal) + "\n";
  std::ostringstream report;
  report << kAccepted << "\nscore " << verdict.ride.score << "\ndeliveries "
         << verdict.ride.deliveries << "\nprogress " << verdict.ride.progress << "\nname "
         << OneLine(verdict.ride.name) << "\ncourse " << verdict.ride.course << "\n";
  return report.str();
}

std::optional<ReplayVerdict> ReadVerifierReport(const std::string& text) {
  std::istringstream lines(text);
  std::string first;
  std::getline(lines, first);
  ReplayVerdict verdict;
  if (first == kRefused) {
    if (!std::getline(lines, verdict.refusal) || verdict.refusal.empty()) return std::nullopt;
    return verdict;
  }
  if (first != kAccepted) return std::nullopt;
  std::string scoreWord, deliveriesWord, progressWord, nameLine;
  if (!(lines >> scoreWord >> verdict.ride.score >> deliveriesWord >> verdict.ride.deliveries >>
        progressWord >> verdict.ride.progress) ||
      scoreWord != "score" || deliveriesWord != "deliveries" || progressWord != "progress") {
    return std::nullopt;
  }
  // Reading progress stops before its line break; left there, it would make getline return an
  // empty name line.
  lines.ignore(1);
  if (!std::getline(lines, nameLine) || nameLine.rfind("name", 0) != 0) return std::nullopt;
  verdict.ride.name = nameLine.size() > 5 ? nameLine.substr(5) : "";
  std::string courseWord;
  if (!(lines >> courseWord >> verdict.ride.course) || courseWord != "course") return std::nullopt;
  verdict.accepted = true;
  return verdict;
}
