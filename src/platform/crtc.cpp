// The CRT controller's part in what the screen shows: the start address and
// the line offset are taken as each vertical retrace begins, as the adapter
// takes them, and the host is handed the picture they describe.
#include "platform/machine.h"
#include "platform/text_mode.h"

namespace pc::machine {

void LatchDisplayAtRetrace() {
  const uint8_t* crtc = state.vga.crtc;
  Display& display = state.display;
  uint16_t start = static_cast<uint16_t>(crtc[kCrtcStartHigh] << 8 | crtc[kCrtcStartLow]);
  uint16_t lineOffset = static_cast<uint16_t>(crtc[kCrtcOffset] * 2);
  if (start != display.startAddress || lineOffset != display.lineOffset) display.dirty = true;
  if (CursorBlinkTurns(state.clock.frame)) display.dirty = true;
  display.startAddress = start;
  display.lineOffset = lineOffset;
  if (display.dirty) display.version += 1;
  display.dirty = false;
}

Screen CurrentScreen() {
  Screen screen{};
  screen.startAddress = state.display.startAddress;
  screen.lineOffset = state.display.lineOffset;
  screen.mode = static_cast<uint8_t>(state.vga.biosMode & ~kKeepMemoryFlag);
  for (int plane = 0; plane < 4; ++plane) screen.planes[plane] = state.vga.planes[plane];
  screen.dac = state.vga.dac;
  screen.version = state.display.version;
  DescribePicture(screen);
  return screen;
}

void MarkDisplayChanged() { state.display.dirty = true; }

}  // namespace pc::machine
