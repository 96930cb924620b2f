// What a moderator does to the table, on the database itself (there is no
// network surface for it): look at the latest rides, hide one from the table
// with a reason that is kept, show it again, and ban names by a pattern. A
// hidden ride, or one whose name a ban matches, leaves the table and its
// recording is no longer served; nothing is deleted.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "server/sql_connection.h"

struct RecentRide {
  int64_t id = 0;
  std::string state;  // queued, verifying, verified, refused
  std::string name;
  int score = 0;
  int64_t submittedAt = 0;  // milliseconds since 1970
  std::string address;
  bool hidden = false;
  std::string note;  // the reason it was hidden, or why it was refused
};

// The last rides submitted, the newest first.
std::vector<RecentRide> RecentRides(SqlConnection& connection, int64_t count);
// false when there is no such ride.
bool HideRide(SqlConnection& connection, int64_t id, const std::string& reason, int64_t now);
bool UnhideRide(SqlConnection& connection, int64_t id);

// A ban's pattern: the letters of a name, with * for any run of them; letter
// case is ignored.
bool IsNamePattern(const std::string& pattern);
void BanNames(SqlConnection& connection, const std::string& pattern, int64_t now);
// false when there was no such ban.
bool UnbanNames(SqlConnection& connection, const std::string& pattern);
// The bans as they were given (lower case).
std::vector<std::string> NameBans(SqlConnection& connection);
