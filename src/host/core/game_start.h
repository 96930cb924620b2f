// Every host starts the game the same way: the PC is powered on with its
// configuration, the game runs with its arguments as DIE_ZEPO.EXE until it
// returns to DOS or the PC is switched off, and the PC is switched off.
#pragma once

#include <string>
#include <vector>

#include "platform/pc.h"

// Returns the game's exit code (0 when the PC was switched off under it).
int StartGame(const pc::Config& config, const std::vector<std::string>& gameArguments,
              pc::Host& host);
