/*
 * Carries out a moderator's reads and edits on the rides and name_bans tables. Hiding a ride or
 * banning a name leaves the ride's state alone; the listing condition in ride_store.cpp looks at
 * both on each query, so a change takes effect without touching the ride's result. Name patterns
 * are stored in SQL LIKE form and turned back when they are shown.
 */
#include "server/ride_moderation.h"

#include <algorithm>

namespace {

// In bytes, stars and spaces included.
constexpr size_t kLongestPattern = 40;

// "*Meier*" → "%meier%": the names hold no % or _, so the pattern needs no escapes.
std::string LikePattern(const std::string& pattern) {
  // Lower case is needed because the listing query compares LOWER(name) with the stored pattern,
  // and LIKE in PostgreSQL minds case.
  std::string like;
  for (char c : pattern) {
    like += c == '*' ? '%' : static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return like;
}

// Undoes only the wildcard: "%meier%" becomes "*meier*", the letter case first typed is gone.
std::string GivenPattern(const std::string& like) {
  std::string pattern = like;
  std::replace(pattern.begin(), pattern.end(), '%', '*');
  return pattern;
}

}  // namespace

// A ride without a score yet reads as 0. The note prefers the hiding reason, so a refused ride
// that was also hidden shows that one.
std::vector<RecentRide> RecentRides(SqlConnection& connection, int64_t count) {
  std::vector<RecentRide> rides;
  for (const SqlRow& row : connection.Run(
           "SELECT id, state, name, COALESCE(score, 0), submitted_at, address, "
           "CASE WHEN hidden_at IS NULL THEN 0 ELSE 1 END, COALESCE(hidden_reason, refusal, '') "
           "FROM rides ORDER BY id DESC LIMIT $1",
           {count})) {
    RecentRide ride;
    ride.id = std::stoll(row.at(0).value_or("0"));
    ride.state = row.at(1).value_or("");
    ride.name = row.at(2).value_or("");
    ride.score = std::stoi(row.at(3).value_or("0"));
    ride.submittedAt = std::stoll(row.at(4).value_or("0"));
    ride.address = row.at(5).value_or("");
    ride.hidden = row.at(6).value_or("0") == "1";
    ride.note = row.at(7).value_or("");
    rides.push_back(ride);
  }
  return rides;
}

// RETURNING gives back a row only when the id exists, which is how a missing ride is told apart.
// Hiding a hidden ride succeeds and replaces its time and reason.
bool HideRide(SqlConnection& connection, int64_t id, const std::string& reason, int64_t now) {
  return !connection
              .Run("UPDATE rides SET hidden_at = $2, hidden_reason = $3 WHERE id = $1 RETURNING id",
                   {id, now, reason})
              .empty();
}

// Also true for a ride that was not hidden: the result tells whether the ride exists, not whether
// anything changed.
bool UnhideRide(SqlConnection& connection, int64_t id) {
  return !connection
              .Run(
                  "UPDATE rides SET hidden_at = NULL, hidden_reason = NULL WHERE id = $1 "
                  "RETURNING id",
                  {id})
              .empty();
}

// At least one letter is required, since "*" alone would match every name. % and _ are turned away
// because LIKE would read them as wildcards.
bool IsNamePattern(const std::string& pattern) {
  if (pattern.empty() || pattern.size() > kLongestPattern) return false;
  bool letters = false;
  for (char c : pattern) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!letter && c != ' ' && c != '-' && c != '.' && c != '*') return false;
    letters = letters || letter;
  }
  return letters;
}

// Expects a pattern that IsNamePattern accepts. Deleting first keeps one row per pattern when a
// ban is repeated, with the new date; the transaction keeps the old ban if the insert fails.
void BanNames(SqlConnection& connection, const std::string& pattern, int64_t now) {
  WriteTransaction transaction(connection);
  connection.Run("DELETE FROM name_bans WHERE pattern = $1", {LikePattern(pattern)});
  connection.Run("INSERT INTO name_bans (pattern, banned_at) VALUES ($1, $2)",
                 {LikePattern(pattern), now});
  transaction.Commit();
}

// Compares the pattern's text and does not apply it: "*MEIER*" lifts the ban "*meier*", "meier"
// does not.
bool UnbanNames(SqlConnection& connection, const std::string& pattern) {
  return !connection
              .Run("DELETE FROM name_bans WHERE pattern = $1 RETURNING pattern",
                   {LikePattern(pattern)})
              .empty();
}

std::vector<std::string> NameBans(SqlConnection& connection) {
  std::vector<std::string> bans;
  for (const SqlRow& row : connection.Run("SELECT pattern FROM name_bans ORDER BY pattern")) {
    bans.push_back(GivenPattern(row.at(0).value_or("")));
  }
  return bans;
}
