// A ghost's ride, frame by frame from its first frame on the ride screen to
// its end: where its view stood and the rider as its own picture showed it.
// The rider is what the ghost's picture holds inside the rider's box in the
// objects' colours (0 to 47): the road's colours around the bicycle, and
// whatever the road draws in front of it (a bridge, a tree crown), are left
// out, as they hid the rider on that screen too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "flow/game.h"
#include "platform/pc.h"

struct GhostFrame {
  uint16_t viewY;     // the ghost's view, world lines times two
  int16_t left, top;  // the rider's box on the ghost's own screen, in pixels
  int16_t width, height;
  size_t firstShade;  // its width x height shades in GhostTrack::shades, row by row
};

struct GhostTrack {
  std::vector<GhostFrame> frames;  // one a frame while its ride ran
  std::vector<uint8_t> shades;     // 0 where the rider is not, else its brightness 1..255;
                                   // frames that show the rider alike share theirs
  bool scored = false;             // its result screen was reached
  uint16_t score = 0;              // the score shown there
};

// Watches the ghost's PC at every retrace and keeps the ride a ghost rides:
// the best scored ride of the recording, else the last one begun.
class GhostTrackRecorder {
 public:
  void Watch(const GameSnapshot& game, const pc::Screen& screen);
  // A ride is running, or one has ended that has not shown its score yet.
  bool Busy() const { return !current_.frames.empty() || ended_.has_value(); }
  bool HasScoredRide() const { return best_.has_value(); }
  std::optional<GhostTrack> Take();

 private:
  void AddFrame(const GameSnapshot& game, const pc::Screen& screen);
  void Keep(GhostTrack track);

  GhostTrack current_;
  std::unordered_map<std::string, size_t> shown_;  // the current ride's shades, where kept
  std::optional<GhostTrack> ended_;                // waiting for its result screen
  std::optional<GhostTrack> best_;
  std::vector<uint8_t> colours_;
  std::string shades_;  // the frame's, before they are kept
};
