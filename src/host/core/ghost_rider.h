// The ghost beside the player: its track stepped through in lockstep with
// the player's ride (the ghost's first ride frame beside the player's first),
// drawn over the picture the player's PC made, before any scaling, never into
// the emulated adapter. Where the ghost is on the road against the player's
// view decides where it stands on the screen; ahead or behind beyond the
// screen, a marker at the top or bottom edge names the distance; where its
// ride ended (a crash, the finish, Esc) it fades out.
#pragma once

#include <cstdint>

#include "flow/game.h"
#include "host/core/ghost_track.h"
#include "host/core/screen_picture.h"

// The ghost's own colour, and how much of it covers the road.
constexpr uint8_t kGhostRed = 110, kGhostGreen = 225, kGhostBlue = 255;
constexpr int kGhostOpacity = 160;  // of 256
constexpr int kGhostFadeFrames = 70;
// The road's scale for the marker's distance: a block of 16 lines is 2 m.
constexpr int kLinesPerMetre = 8;

class GhostRider {
 public:
  explicit GhostRider(GhostTrack track) : track_(std::move(track)) {}

  // As each frame of the player's PC begins, with the player's game.
  void Follow(const GameSnapshot& player);
  // Draws the ghost, or its marker, over the picture just taken (320 x 200
  // only); true when it drew anything.
  bool DrawOver(ScreenPicture& picture) const;

  // Where the ghost stands this frame, for the host and its tests.
  struct Place {
    bool shown = false;  // false before both ride and after it has faded
    const GhostFrame* frame = nullptr;
    int shiftY = 0;   // add to the ghost's own screen lines to get the player's
    int opacity = 0;  // of 256
  };
  Place Now() const;

 private:
  GhostTrack track_;
  bool playerRiding_ = false;
  uint64_t rideFrame_ = 0;  // the player's frames since the ride began
  uint16_t playerViewY_ = 0;
  uint64_t playerEndedFor_ = 0;  // frames since the player's ride ended (0 while running)
};
