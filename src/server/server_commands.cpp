/*
 * Runs one command from the command line on the database and returns its exit code.
 * RunServerCommand picks the path: backup and restore work from the database's name and a file,
 * while admin opens a connection, brings the schema up to date and hands over to Admin. words[0]
 * is the command and words[1] the admin action, so the list must not be empty. Results go to
 * standard output; mistakes in the command line and failures end through ServerUsageError and
 * ServerFailure.
 */
#include "server/server_commands.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "server/database_backup.h"
#include "server/ride_api.h"
#include "server/ride_moderation.h"
#include "server/schema_migrations.h"
#include "server/sql_connection.h"
#include "server/verification_workers.h"

namespace {

constexpr int kDone = 0;
constexpr int64_t kDefaultListLength = 20;
constexpr int64_t kLongestList = 100000;

using Words = std::vector<std::string>;

// Gives a number from 1 to largest, or nothing for "", "0", "-5" or "3x". At most 18 digits are
// taken; the largest int64_t has 19, so stoll cannot overflow and throw.
std::optional<int64_t> WholeNumber(const std::string& text, int64_t largest) {
  if (text.empty() || text.size() > 18 ||
      text.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  const int64_t value = std::stoll(text);
  if (value < 1 || value > largest) return std::nullopt;
  return value;
}

// Lets a reason be typed without quotes: for "admin hide 12 rude name", joining from 3 gives "rude
// name".
std::string Joined(const Words& words, size_t from) {
  std::string text;
  for (size_t i = from; i < words.size(); ++i) text += (i > from ? " " : "") + words[i];
  return text;
}

void PrintRides(const std::vector<RecentRide>& rides) {
  std::printf("%-8s %-9s %5s  %-20s  %-15s  %s\n", "id", "state", "score", "submitted", "address",
              "name");
  for (const RecentRide& ride : rides) {
    std::string note;
    if (ride.hidden)
      note = "  [hidden: " + ride.note + "]";
    else if (!ride.note.empty())
      note = "  [" + ride.note + "]";
    std::printf("%-8lld %-9s %5d  %-20s  %-15s  %s%s\n", static_cast<long long>(ride.id),
                ride.state.c_str(), ride.score, FormatUtcDate(ride.submittedAt).c_str(),
                ride.address.c_str(), ride.name.c_str(), note.c_str());
  }
}

int Admin(SqlConnection& connection, const Words& words) {
  // A bare "admin" gives "", matches no action and ends in the usage message at the bottom, as
  // does an action with the wrong number of words.
  const std::string what = words.size() > 1 ? words[1] : "";
  const int64_t now = MillisecondsNow();
  if (what == "list" && words.size() <= 3) {
    // count can only be empty when a third word was given, so the message below may use words[2].
    const auto count = words.size() == 3 ? WholeNumber(words[2], kLongestList) : kDefaultListLength;
    if (!count)
      return ServerUsageError("admin list takes a whole number of rides, not '" + words[2] + "'");
    PrintRides(RecentRides(connection, *count));
    return kDone;
  }
  // hide needs at least four words, which makes a reason compulsory; unhide takes the number
  // alone.
  if ((what == "hide" && words.size() >= 4) || (what == "unhide" && words.size() == 3)) {
    const auto id = WholeNumber(words[2], INT64_MAX);
    if (!id)
      return ServerUsageError("admin " + what + " takes a ride's number, not '" + words[2] + "'");
    const bool found = what == "hide" ? HideRide(connection, *id, Joined(words, 3), now)
                                      : UnhideRide(connection, *id);
    if (!found) return ServerFailure("there is no ride " + words[2]);
    std::printf("ride %s %s\n", words[2].c_str(), what == "hide" ? "hidden" : "shown again");
    return kDone;
  }
  if ((what == "ban" || what == "unban") && words.size() == 3) {
    if (!IsNamePattern(words[2])) {
      return ServerUsageError("a name pattern has letters, blanks, - . and *, up to 40, not '" +
                              words[2] + "'");
    }
    // Lifting a ban that does not exist is a failure, while BanNames reports nothing back that is
    // looked at here.
    if (what == "ban") {
      BanNames(connection, words[2], now);
    } else if (!UnbanNames(connection, words[2])) {
      return ServerFailure("there is no ban of '" + words[2] + "'");
    }
    std::printf("names like '%s' %s\n", words[2].c_str(),
                what == "ban" ? "banned" : "allowed again");
    return kDone;
  }
  if (what == "bans" && words.size() == 2) {
    for (const std::string& pattern : NameBans(connection)) std::printf("%s\n", pattern.c_str());
    return kDone;
  }
  return ServerUsageError(
      "admin needs list [N], hide ID REASON, unhide ID, ban PATTERN, unban PATTERN "
      "or bans");
}

int Backup(const ServerOptions& options, const Words& words) {
  if (words.size() != 2) return ServerUsageError(words[0] + " needs one FILE");
  if (NamesPostgres(options.database)) {
    return ServerFailure(
        "a PostgreSQL table is backed up with pg_dump --format=custom --file=FILE URL "
        "and restored with pg_restore --clean --dbname=URL FILE");
  }
  // The arguments swap places: backup goes from the database to FILE, restore from FILE to the
  // database. An empty string means success.
  const std::string error = words[0] == "backup" ? BackUpSqlite(options.database, words[1])
                                                 : RestoreSqlite(words[1], options.database);
  if (!error.empty()) return ServerFailure(error);
  // The joined strings live until the end of the whole statement, so their c_str() pointers hold
  // for printf.
  std::printf("%s\n", words[0] == "backup" ? ("the table is backed up in " + words[1]).c_str()
                                           : ("the table is restored from " + words[1]).c_str());
  return kDone;
}

}  // namespace

int RunServerCommand(const ServerOptions& options) {
  const Words& words = options.command;
  // Handled before the test for an existing database file, so that test does not stop a restore
  // where there is none yet.
  if (words[0] == "backup" || words[0] == "restore") return Backup(options, words);
  if (words[0] != "admin") return ServerUsageError("unknown command " + words[0]);
  // A mistyped SQLite path ends here with a message, before any connection is opened on it.
  if (!NamesPostgres(options.database) && !std::filesystem::exists(options.database)) {
    return ServerFailure("there is no database " + options.database);
  }
  try {
    const auto connection = OpenSqlConnection(options.database);
    // Admin's statements need the newest tables: a database at version 2 has no name_bans until
    // this has run.
    MigrateSchema(*connection, MillisecondsNow());
    return Admin(*connection, words);
  } catch (const SqlError& error) {
    return ServerFailure(error.what());
  }
}
