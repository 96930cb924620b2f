// The CRT controller's part in what the screen shows: the start address and
// the line offset are taken as each vertical retrace begins, as the adapter
// takes them, and the host is handed the picture they describe.
#include "platform/machine.h"
#include "platform/text_mode.h"

namespace pc::machine {

void LatchDisplayAtRetrace() {
  const uint8_t* crtc = PcState.vga.crtc;
  Display& display = PcState.display;
  uint16_t start = static_cast<uint16_t>(crtc[kCrtcStartHigh] << 8 | crtc[kCrtcStartLow]);
  uint16_t lineOffset = static_cast<uint16_t>(crtc[kCrtcOffset] * 2);
  if (start != display.startAddress || lineOffset != display.lineOffset) display.dirty = true;
  if (CursorBlinkTurns(PcState.clock.frame)) display.dirty = true;
  display.startAddress = start;
  display.lineOffset = lineOffset;
  if (display.dirty) display.version += 1;
  display.dirty = false;
}

Screen CurrentScreen() {
  Screen screen{};
  screen.startAddress = PcState.display.startAddress;
  screen.lineOffset = PcState.display.lineOffset;
  screen.mode = static_cast<uint8_t>(PcState.vga.biosMode & ~kKeepMemoryFlag);
  for (int plane = 0; plane < 4; ++plane) screen.planes[plane] = PcState.vga.planes[plane];
  screen.dac = PcState.vga.dac;
  screen.version = PcState.display.version;
  DescribePicture(screen);
  return screen;
}

void MarkDisplayChanged() { PcState.display.dirty = true; }

}  // namespace pc::machine
