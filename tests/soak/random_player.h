// A random player: a seeded input script that presses what a restless person
// at the keyboard would press, anywhere in the game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace soak {

struct RandomGame {
  uint64_t seed = 0;
  uint64_t frames = 0;  // --frames for the run
  std::string clock;    // --clock, so the road's random wobble differs from game to game
  std::string input;    // the input script
  std::vector<std::string> gameArgs;  // now and then the banner, or a test ride that no crash ends
  std::optional<std::string> damagedTable;  // now and then a DIE_ZEPO.HI of random bytes and length
};

// The same seed always gives the same game.
RandomGame MakeRandomGame(uint64_t seed);

}  // namespace soak
