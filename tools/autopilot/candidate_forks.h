// Trying several futures of the running game at once: the process forks one
// child per candidate; each child plays on from this very frame, as the game
// and the PC stand, and reports back how its future went.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct Outcome {
  uint32_t survivedFrames = 0;  // frames without a collision, up to the horizon
  int32_t deliveries = 0;       // papers delivered in those frames
  uint8_t crashed = 0;
  uint8_t finished = 0;  // came to rest after the finish
};

// In the parent: forks count children, waits for all of them and returns -1
// with their outcomes. In a child: returns the child's index and the pipe on
// which it must report (ReportAndExit).
int ForkCandidates(size_t count, std::vector<Outcome>& outcomes, int& reportPipe);

[[noreturn]] void ReportAndExit(int reportPipe, const Outcome& outcome);
