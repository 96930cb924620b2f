// The session's recording in the browser, made as --record makes it: every
// input event the page delivers, with its frame and emulated tick, under a
// header naming the clock and the build, kept in /tmp/session.rec; the
// highscore file the session started with is kept as /tmp/session-start.hi.
// The page sends both to the online table after a ride.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/core/input_script.h"
#include "platform/pc.h"

// Starts the recording of a session that begins with clock and the game's
// arguments; gameFolder holds DIE_ZEPO.HI, dataFolder holds DATA.
void StartWebRecording(const pc::DosTime& clock, const std::vector<std::string>& arguments,
                       const std::string& gameFolder, const std::string& dataFolder);
// An event delivered as frame begins, at tick.
void RecordWebEvent(const InputEvent& event, uint64_t tick);
// The session's recording so far and the table it began with.
std::string WebSessionRecording();
std::string WebSessionStartTable();
