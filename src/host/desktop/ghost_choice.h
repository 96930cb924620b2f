// The ghost --ghost asks for, ridden to its end before the player's PC is
// switched on: a recording's file (with the table it was played on beside
// it, FILE.hi, when there is one), or the best kept ride of the local table.
#pragma once

#include <optional>
#include <string>

#include "host/core/ghost_track.h"
#include "platform/pc.h"

// True with no track when none is asked for; false with the reason when the
// ghost cannot be ridden (no such file, another build, no ride in it).
bool ChooseGhost(const std::string& ghost, const pc::Config& player,
                 std::optional<GhostTrack>& track, std::string& error);
