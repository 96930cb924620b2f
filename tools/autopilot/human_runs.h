// Many rides of the human model, each with a seed of its own, several at once
// in processes of their own: each plays the real game from power-on.
#pragma once

#include <string>
#include <vector>

#include "human_host.h"

struct HumanRunsSetup {
  HumanSettings settings;  // its seed is the first run's; run n takes seed + n
  int runs = 50;
  int jobs = 8;            // processes at once
  std::string dataParent;  // holds the game's DATA folder
  std::string recordFile;  // the first ride's recording goes here; empty: none
};

// The rides in the order of their seeds; false with a message when a run
// could not be started or did not report.
bool RunHumanRides(const HumanRunsSetup& setup, std::vector<HumanRide>& rides, std::string& error);
