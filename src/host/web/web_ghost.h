// The ghost in the browser: the page names it before the game starts
// (Module.zepoGhost: "best" for the player's own best kept ride, or the path
// of a recording it fetched from the online table, with the table it was
// played on beside it as PATH.hi), and every ride that enters the player's
// table is kept in the player's storage, as the desktop keeps it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "flow/game.h"
#include "host/core/ghost_rider.h"
#include "host/core/kept_rides.h"

// The ghost ridden to its end, or none; a ghost that cannot be ridden is
// named to the page (Module.zepoGhostRefused) and the game starts without.
std::optional<GhostRider> LoadWebGhost(const std::string& setting);

// Keeps the session's ride when it has just entered the table.
class WebRideKeeper {
 public:
  void Watch(uint64_t frame, const GameSnapshot& game);

 private:
  TableEntryWatch entry_;
};
