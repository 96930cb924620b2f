/*
 * Keeps the verification queue and the highscore table in the one table rides, where the state
 * column says how far a ride has come. AddRide queues a ride, ClaimRide hands it to a verifier,
 * and FinishRide settles it, unless ReleaseRide or HandBackRide puts it back. Those three act only
 * on a ride still in state verifying, so a settled ride is not changed by a late call. The table,
 * the places and the recordings share one listing condition and so agree on which rides are shown.
 */
#include "server/ride_store.h"

namespace {

// These words are stored in the state column and also written out in the SQL below; a change to
// one needs the other, and the rows already stored.
const char* StateName(QueueState state) {
  switch (state) {
    case QueueState::kQueued:
      return "queued";
    case QueueState::kVerifying:
      return "verifying";
    case QueueState::kVerified:
      return "verified";
    case QueueState::kRefused:
      return "refused";
  }
  return "queued";
}

// A word it does not know counts as queued.
QueueState StateOf(const std::string& name) {
  for (QueueState state : {QueueState::kVerifying, QueueState::kVerified, QueueState::kRefused}) {
    if (name == StateName(state)) return state;
  }
  return QueueState::kQueued;
}

// NULL reads as 0, as for the score of a ride not yet verified.
int64_t Number(const std::optional<std::string>& cell) { return cell ? std::stoll(*cell) : 0; }

// A ride is in the table when it was verified, no moderator hid it and its
// name matches no ban.
const std::string kListed =
    "state = 'verified' AND hidden_at IS NULL AND NOT EXISTS (SELECT 1 FROM name_bans "
    "WHERE LOWER(rides.name) LIKE name_bans.pattern)";

// ReadRide takes these columns by position, so the two must change together. kListed has to be
// defined above, since this string is built from it at start-up.
const std::string kRideColumns =
    "id, state, name, score, deliveries, progress, refusal, submitted_at, highscores, "
    "CASE WHEN " +
    kListed + " THEN 1 ELSE 0 END";

StoredRide ReadRide(const SqlRow& row) {
  StoredRide ride;
  ride.id = Number(row.at(0));
  ride.state = StateOf(row.at(1).value_or(""));
  ride.name = row.at(2).value_or("");
  ride.score = static_cast<int>(Number(row.at(3)));
  ride.deliveries = static_cast<int>(Number(row.at(4)));
  ride.progress = static_cast<int>(Number(row.at(5)));
  ride.refusal = row.at(6).value_or("");
  ride.submittedAt = Number(row.at(7));
  ride.highscores = row.at(8).value_or("");
  // The database works out the listing flag, so hiding and bans are judged as they stand at the
  // time of the query.
  ride.listed = Number(row.at(9)) == 1;
  return ride;
}

// The queue's head: PostgreSQL locks the one row and lets other verifiers
// skip it; SQLite has one writer at a time, so the claim's transaction
// (BEGIN IMMEDIATE) alone keeps two verifiers from taking the same ride.
constexpr const char* kClaimPostgres =
    "UPDATE rides SET state = 'verifying', claimed_at = $1, attempts = attempts + 1 "
    "WHERE id = (SELECT id FROM rides WHERE state = 'queued' "
    "OR (state = 'verifying' AND claimed_at < $2) ORDER BY turn, id LIMIT 1 "
    "FOR UPDATE SKIP LOCKED) "
    "RETURNING id, name, recording, highscores, attempts, submitted_at";
// The same statement without the row lock; a change to the queue's order or columns belongs in
// both. A stale claim keeps its turn, so the ride comes up again at its old place.
constexpr const char* kClaimSqlite =
    "UPDATE rides SET state = 'verifying', claimed_at = $1, attempts = attempts + 1 "
    "WHERE id = (SELECT id FROM rides WHERE state = 'queued' "
    "OR (state = 'verifying' AND claimed_at < $2) ORDER BY turn, id LIMIT 1) "
    "RETURNING id, name, recording, highscores, attempts, submitted_at";

// The turn of a new ride from address $4: one after its address's last ride
// still waiting, and no earlier than the head of the queue.
constexpr const char* kAddRide =
    "INSERT INTO rides (name, recording, highscores, address, submitted_at, state, request_key, "
    "turn) VALUES ($1, $2, $3, $4, $5, 'queued', $6, (SELECT MAX(t) FROM ("
    "SELECT COALESCE((SELECT MIN(turn) FROM rides WHERE state = 'queued'), "
    "(SELECT MAX(turn) FROM rides), 0) AS t UNION ALL "
    "SELECT COALESCE((SELECT MAX(turn) FROM rides WHERE address = $4 "
    "AND state IN ('queued', 'verifying')), -1) + 1 AS t) AS turns)) "
    "ON CONFLICT (address, request_key) DO NOTHING RETURNING id";

// Servers finishing rides on one PostgreSQL database take turns, so two
// copies verified at once cannot both be listed.
constexpr const char* kPostgresFinishLock = "SELECT pg_advisory_xact_lock(22071997)";

// An empty key must go in as NULL: a unique constraint treats NULLs as different, while two empty
// strings from one address would collide and the second ride would pass for a retry.
SqlValue NullWhenEmpty(const std::string& text) {
  if (text.empty()) return nullptr;
  return text;
}

}  // namespace

// Turns share the queue out among addresses. If the head has turn 5, an address with rides waiting
// at 5 and 6 gets 7, while a newcomer gets 5 and is served before that 7. With nothing queued, the
// highest turn so far is used, or 0 for the first ride.
AddedRide AddRide(SqlConnection& connection, const NewRide& ride, int64_t now) {
  const auto rows = connection.Run(kAddRide, {ride.name, ride.recording, ride.highscores,
                                              ride.address, now, NullWhenEmpty(ride.requestKey)});
  if (!rows.empty()) return AddedRide{Number(rows.at(0).at(0)), false};
  // No row came back, so this address has already used the key. The insert itself decides that, so
  // two retries arriving together still make one ride.
  const auto earlier =
      connection.Run("SELECT id FROM rides WHERE address = $1 AND request_key = $2",
                     {ride.address, ride.requestKey});
  return AddedRide{Number(earlier.at(0).at(0)), true};
}

// The attempt stays counted, which lets a caller see from ClaimedRide how often a ride has failed
// to replay. The turn is untouched.
void ReleaseRide(SqlConnection& connection, int64_t id) {
  connection.Run(
      "UPDATE rides SET state = 'queued', claimed_at = NULL WHERE id = $1 AND state = 'verifying'",
      {id});
}

// verified_at holds the time of the decision for refused rides as well. The last condition skips
// rows emptied earlier, so repeated runs do not rewrite them.
void ForgetRefusedRecordings(SqlConnection& connection, int64_t before) {
  connection.Run(
      "UPDATE rides SET recording = '' WHERE state = 'refused' AND verified_at < $1 "
      "AND recording <> ''",
      {before});
}

// A ride in state verifying is taken over only if claimed before staleBefore: with 40000, a claim
// made at 39999 is, one made at 40000 is not. Each claim adds one to attempts.
std::optional<ClaimedRide> ClaimRide(SqlConnection& connection, int64_t now, int64_t staleBefore) {
  const bool postgres = connection.dialect() == SqlDialect::kPostgres;
  WriteTransaction transaction(connection);
  const auto rows = connection.Run(postgres ? kClaimPostgres : kClaimSqlite, {now, staleBefore});
  // Committed before the replay begins, so the database is not locked while a ride is played; from
  // here the state and claimed_at hold the claim.
  transaction.Commit();
  if (rows.empty()) return std::nullopt;
  const SqlRow& row = rows.front();
  return ClaimedRide{Number(row.at(0)),
                     row.at(1).value_or(""),
                     row.at(2).value_or(""),
                     row.at(3).value_or(""),
                     static_cast<int>(Number(row.at(4))),
                     Number(row.at(5))};
}

// Takes back the one that ClaimRide added, so attempts that went from 0 to 1 are 0 again.
void HandBackRide(SqlConnection& connection, int64_t id) {
  connection.Run(
      "UPDATE rides SET state = 'queued', claimed_at = NULL, attempts = attempts - 1 "
      "WHERE id = $1 AND state = 'verifying'",
      {id});
}

// Changes the caller's verdict when the ride proves to be a copy, so read it after this call and
// not before.
void FinishRide(SqlConnection& connection, int64_t id, const std::string& name,
                ReplayVerdict& verdict, int64_t now) {
  WriteTransaction transaction(connection);
  // Must come before the search for a copy: a second server then waits here until the first has
  // committed, and sees its ride. The lock ends with the transaction.
  if (connection.dialect() == SqlDialect::kPostgres) connection.Run(kPostgresFinishLock);
  if (verdict.accepted) {
    // Tests the state and not the listing, so a copy of a hidden ride is refused too. The lowest
    // id is named as the original.
    const auto original = connection.Run(
        "SELECT id FROM rides WHERE course = $1 AND state = 'verified' AND id <> $2 "
        "ORDER BY id LIMIT 1",
        {verdict.ride.course, id});
    if (!original.empty()) {
      verdict.accepted = false;
      verdict.refusal = "a copy of ride " + original.at(0).at(0).value_or("") +
                        ": its replay follows that ride's course exactly";
    }
  }
  // Asked again because the search above may have turned the verdict into a refusal.
  if (verdict.accepted) {
    connection.Run(
        "UPDATE rides SET state = 'verified', name = $2, score = $3, deliveries = $4, "
        "progress = $5, verified_at = $6, course = $7 WHERE id = $1 AND state = 'verifying'",
        {id, name, int64_t{verdict.ride.score}, int64_t{verdict.ride.deliveries},
         int64_t{verdict.ride.progress}, now, verdict.ride.course});
  } else {
    // The course is not stored for a refused ride.
    connection.Run(
        "UPDATE rides SET state = 'refused', name = $2, refusal = $3, verified_at = $4 "
        "WHERE id = $1 AND state = 'verifying'",
        {id, name, verdict.refusal, now});
  }
  transaction.Commit();
}

// Finds a ride in any state, hidden and banned ones included; the listed field tells whether it
// may be shown in the table.
std::optional<StoredRide> FindRide(SqlConnection& connection, int64_t id) {
  const auto rows = connection.Run("SELECT " + kRideColumns + " FROM rides WHERE id = $1", {id});
  if (rows.empty()) return std::nullopt;
  return ReadRide(rows.front());
}

// The order must stay the same as the comparison in PlaceOf, or a ride's place would differ from
// its row in the table.
std::vector<StoredRide> BestRides(SqlConnection& connection, int64_t limit) {
  std::vector<StoredRide> rides;
  for (const SqlRow& row : connection.Run("SELECT " + kRideColumns + " FROM rides WHERE " +
                                              kListed + " ORDER BY score DESC, id ASC LIMIT $1",
                                          {limit})) {
    rides.push_back(ReadRide(row));
  }
  return rides;
}

// Counts the listed rides ahead and adds one. With 900 (id 3), 700 (id 4) and 700 (id 8), ride 8
// has two ahead and is third. A ride that is not listed gets the place it would have.
int64_t PlaceOf(SqlConnection& connection, const StoredRide& ride) {
  const auto rows = connection.Run("SELECT COUNT(*) FROM rides WHERE " + kListed +
                                       " AND (score > $1 OR (score = $1 AND id < $2))",
                                   {int64_t{ride.score}, ride.id});
  return Number(rows.at(0).at(0)) + 1;
}

// Empty alike for an unknown id and for a ride that is waiting, refused, hidden or banned, so a
// caller cannot tell these apart.
std::optional<std::string> RecordingOf(SqlConnection& connection, int64_t id) {
  const auto rows =
      connection.Run("SELECT recording FROM rides WHERE id = $1 AND " + kListed, {id});
  if (rows.empty() || !rows.front().at(0)) return std::nullopt;
  return rows.front().at(0);
}
