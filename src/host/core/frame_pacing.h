// Pacing a window to the emulated display: frame F is due F/70 s after the
// frame the pacing started with. A host that falls more than a few frames
// behind (a stalled desktop, a debugger) starts counting afresh instead of
// racing to catch up.
#pragma once

#include <cstdint>

constexpr uint64_t kMaxFramesBehind = 4;

struct FramePacer {
  bool started = false;
  uint64_t startNanos = 0;  // monotonic time of startFrame
  uint64_t startFrame = 0;
  uint64_t resyncs = 0;  // how often the pacing started afresh
};

// The monotonic time at which frame is due.
uint64_t FrameDueNanos(const FramePacer& pacer, uint64_t frame);

// Called as frame begins at monotonic time now: how long to sleep before
// showing it (0 when it is due or late).
uint64_t PaceFrame(FramePacer& pacer, uint64_t frame, uint64_t nowNanos);

// For a host that gives its event loop a turn only when it must (the
// browser's worker, which shows its picture and takes the page's messages
// there): whether to give one after a frame that PaceFrame gave `wait`, at
// time now, the last turn having ended at lastTurn. Yes when the next frame
// is not due yet; otherwise only once a whole frame's time has gone by since
// the last turn, so that a machine too slow for 70 frames a second still
// shows a picture and takes its input every frame.
bool GivesTurn(uint64_t wait, uint64_t nowNanos, uint64_t lastTurnNanos);
