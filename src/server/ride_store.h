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
  std::string name;        // "" when the name typed in the game is to be used
  std::string recording;
  std::string highscores;  // the game's highscore file at the start, as hex; "" for none
  std::string address;     // who sent it
};

struct ClaimedRide {
  int64_t id = 0;
  std::string name;
  std::string recording;
  std::string highscores;
  int attempts = 0;  // this claim included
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

int64_t AddRide(SqlConnection& connection, const NewRide& ride, int64_t now);
// The oldest queued ride, or one whose claim was made before staleBefore.
std::optional<ClaimedRide> ClaimRide(SqlConnection& connection, int64_t now, int64_t staleBefore);
// A claimed ride back into the queue as it was before the claim, for
// another verifier (or this server after its restart) to take at once.
void HandBackRide(SqlConnection& connection, int64_t id);
// name: the ride's name as it goes into the table.
void FinishRide(SqlConnection& connection, int64_t id, const std::string& name,
                const ReplayVerdict& verdict, int64_t now);
std::optional<StoredRide> FindRide(SqlConnection& connection, int64_t id);
// The best listed rides, best first; of equal scores the earlier.
std::vector<StoredRide> BestRides(SqlConnection& connection, int64_t limit);
// The place (1 = best) of a ride among the listed ones.
int64_t PlaceOf(SqlConnection& connection, const StoredRide& ride);
// A listed ride's recording.
std::optional<std::string> RecordingOf(SqlConnection& connection, int64_t id);
