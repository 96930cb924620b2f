/*
 * Runs a window's frame in fixed order and passes typed text and controller events to the driver
 * as live input.
 */
#include "host/desktop/desktop_window.h"

#include "host/system/monotonic_clock.h"

void DesktopWindow::OnRetrace(uint64_t frame, const pc::Screen& screen) {
  Pace(frame);
  Show(frame, screen);
  // Read before BeginFrame, which delivers the queued events, so input takes effect in this frame
  // and not the next.
  ReadInput(frame);
  driver().BeginFrame(frame, screen);
  keys_.FrameBegun(driver());
}

void DesktopWindow::Type(const std::string& cp437) {
  if (cp437.empty()) return;
  InputEvent typed;
  typed.kind = InputKind::kText;
  typed.text = cp437;
  driver().AddLiveEvent(typed);
}

void DesktopWindow::SendPadEvents(std::vector<InputEvent>& events) {
  for (const InputEvent& event : events) driver().AddLiveEvent(event);
  events.clear();
}

void DesktopWindow::Pace(uint64_t frame) {
  if (PaceFrame(pacer_, frame, MonotonicNanos()) > 0) SleepUntilNanos(FrameDueNanos(pacer_, frame));
}
