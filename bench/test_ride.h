// The start of the whole test ride both ride benchmarks time: the game
// powered on with its data, in test ride mode, at the start of the road.
#pragma once

#include <string>

#include "base/flow_status.h"
#include "base/switches.h"
#include "flow/game.h"
#include "flow/main_loop.h"
#include "flow/start_up.h"
#include "platform/pc.h"

inline void PrepareTestRide(pc::Host& host, const std::string& gameDirectory,
                            const std::string& dataDirectory) {
  ResetGame();
  pc::Config config;
  config.currentDirectory = gameDirectory;
  config.dataDirectory = dataDirectory;
  pc::PowerOn(config, host);
  testRideMode = 1;
  StartUp();
  LoadGameData();
  ResetRoadPosition();
  flowStatus = kRideRunning;
  currentScreen = GameScreen::kRide;
}
