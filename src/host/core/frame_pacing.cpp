/*
 * Turns frame numbers into due times on the host's clock, measured from the start time and frame
 * that PaceFrame keeps in the caller's FramePacer.
 */
#include "host/core/frame_pacing.h"

#include "platform/pc.h"

namespace {

constexpr uint64_t kNanosPerSecond = 1000000000;
constexpr uint64_t kFrameNanos = kNanosPerSecond / pc::kFramesPerSecond;

}  // namespace

uint64_t FrameDueNanos(const FramePacer& pacer, uint64_t frame) {
  const uint64_t frames = frame - pacer.startFrame;
  // Seconds and leftover frames are counted apart, so rounding never accumulates: at 70 frames a
  // second, 71 frames make 1 s + 14285714 ns.
  return pacer.startNanos + frames / pc::kFramesPerSecond * kNanosPerSecond +
         frames % pc::kFramesPerSecond * kNanosPerSecond / pc::kFramesPerSecond;
}

uint64_t PaceFrame(FramePacer& pacer, uint64_t frame, uint64_t nowNanos) {
  // An earlier frame would wrap the unsigned subtraction in FrameDueNanos.
  if (!pacer.started || frame < pacer.startFrame) {
    pacer = FramePacer{true, nowNanos, frame, pacer.resyncs};
    return 0;
  }
  const uint64_t due = FrameDueNanos(pacer, frame);
  if (nowNanos < due) return due - nowNanos;
  if (nowNanos - due > kMaxFramesBehind * kFrameNanos) {
    pacer.startNanos = nowNanos;
    pacer.startFrame = frame;
    pacer.resyncs += 1;
  }
  return 0;
}

bool GivesTurn(uint64_t wait, uint64_t nowNanos, uint64_t lastTurnNanos) {
  return wait > 0 || nowNanos - lastTurnNanos >= kFrameNanos;
}
