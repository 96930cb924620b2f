// The rides in the database and the verification queue they wait in. A ride
// is stored (queued) before the server answers anything about it, is taken by
// one verifier at a time (verifying), and ends verified with what its replay
// gave, or refused with the reason. A ride whose verifier vanished (its server
// was killed) is taken again once its claim is older than the claim time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/ride_replay.h"
#include "server/sql_connection.h"

enum class QueueState { kQueued, kVerifying, kVerified, kRefused };

struct NewRide {
  std::string name;  // "" when the name typed in the game is to be used
  std::string recording;
  std::string highscores;  // the game's highscore file at the start, as hex; "" for none
  std::string address;     // who sent it
  std::string requestKey;  // the client's key for this submission, "" for none
};

struct AddedRide {
  int64_t id = 0;
  bool earlier = false;  // the address had sent this key already: that ride
};

struct ClaimedRide {
  int64_t id = 0;
  std::string name;
  std::string recording;
  std::string highscores;
  int attempts = 0;         // this claim included
  int64_t submittedAt = 0;  // milliseconds since 1970
};

struct StoredRide {
  int64_t id = 0;
  QueueState state = QueueState::kQueued;
  std::string name;
  int score = 0;
  int deliveries = 0;
  int progress = 0;
  std::string refusal;
  int64_t submittedAt = 0;  // milliseconds since 1970
  std::string highscores;   // the table the session started with, hex
  bool listed = false;      // verified, not hidden, its name not banned
};

// Queues the ride in its address's turn: after the rides its address has
// queued already, level with the head of the queue when it has none.
AddedRide AddRide(SqlConnection& connection, const NewRide& ride, int64_t now);
// The queued ride whose turn comes first, or one whose claim was made before
// staleBefore.
std::optional<ClaimedRide> ClaimRide(SqlConnection& connection, int64_t now, int64_t staleBefore);
// A claimed ride goes back to its place in the queue (the server could not
// replay it).
void ReleaseRide(SqlConnection& connection, int64_t id);
// The same when the server stops during the replay; the claim does not
// count as an attempt.
void HandBackRide(SqlConnection& connection, int64_t id);
// name: the ride's name as it goes into the table. An accepted ride whose
// course is that of a listed ride is refused as its copy; the verdict
// becomes that refusal.
void FinishRide(SqlConnection& connection, int64_t id, const std::string& name,
                ReplayVerdict& verdict, int64_t now);
// Refused rides decided before `before` keep their reason, not their
// recording.
void ForgetRefusedRecordings(SqlConnection& connection, int64_t before);
std::optional<StoredRide> FindRide(SqlConnection& connection, int64_t id);
// The best listed rides, best first; of equal scores the earlier.
std::vector<StoredRide> BestRides(SqlConnection& connection, int64_t limit);
// The place (1 = best) of a ride among the listed ones.
int64_t PlaceOf(SqlConnection& connection, const StoredRide& ride);
// A listed ride's recording.
std::optional<std::string> RecordingOf(SqlConnection& connection, int64_t id);
