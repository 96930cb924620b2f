// Emulated time and the raster it drives.
//
// Time only moves when the game waits: a read of the input status port or of
// the game port, and the idle point. A frame begins with its vertical retrace;
// counted in lines from there, the 449 lines of a frame are
//
//   lines 0-1     vertical retrace   status bits 0 and 3 set
//   lines 2-48    vertical blank     status bit 0 set
//   lines 49-448  the 400 shown lines (200 pixel rows, each scanned twice),
//                 each 640 ticks of display (bits clear) followed by
//                 160 ticks of horizontal blank (bit 0 set)
//
// Bit 0 of port 0x3DA reads 1 while the display is disabled, bit 3 while the
// vertical retrace lasts; no other bit is modelled.
#include "platform/machine.h"

namespace pc {
namespace machine {
namespace {

constexpr uint32_t kRetraceLines = 2;
constexpr uint32_t kFirstShownLine = 49;
constexpr uint32_t kLastShownLine = kLinesPerFrame - 1;
constexpr uint32_t kDisplayTicks = 640;
constexpr uint8_t kDisplayDisabled = 0x01;
constexpr uint8_t kVerticalRetrace = 0x08;
// An ISA bus read of the status port: about one microsecond.
constexpr uint64_t kStatusReadTicks = 25;

static_assert(kStatusReadTicks < kDisplayTicks && kStatusReadTicks < kTicksPerLine - kDisplayTicks,
              "a read lands in the part of the line it starts in");

uint64_t FrameStart() { return PcState.clock.nextRetrace - kTicksPerFrame; }

// Ticks since the current frame began; a frame is far shorter than 2^32 ticks.
uint32_t TicksIntoFrame() { return static_cast<uint32_t>(PcState.clock.now - FrameStart()); }

// At the start of each frame: the adapter takes its start address, and the
// host paces and shows the picture.
void BeginFrame() {
  LatchDisplayAtRetrace();
  if (PcState.host != nullptr) PcState.host->OnRetrace(PcState.clock.frame, CurrentScreen());
  ThrowIfOff();
}

}  // namespace

void AdvanceTo(uint64_t tick) {
  Clock& clock = PcState.clock;
  if (tick <= clock.now) return;
  while (clock.nextRetrace <= tick) {
    clock.now = clock.nextRetrace;
    clock.frame += 1;
    clock.nextRetrace += kTicksPerFrame;
    BeginFrame();
  }
  clock.now = tick;
}

void AdvanceBy(uint64_t ticks) { AdvanceTo(PcState.clock.now + ticks); }

uint8_t InputStatusNow() {
  uint32_t inFrame = TicksIntoFrame();
  uint32_t line = inFrame / kTicksPerLine;
  if (line < kRetraceLines) return kDisplayDisabled | kVerticalRetrace;
  if (line < kFirstShownLine) return kDisplayDisabled;
  return inFrame % kTicksPerLine < kDisplayTicks ? 0 : kDisplayDisabled;
}

uint64_t NextInputStatusChange() {
  uint64_t frameStart = FrameStart();
  uint32_t inFrame = TicksIntoFrame();
  uint32_t line = inFrame / kTicksPerLine;
  if (line < kRetraceLines) return frameStart + uint64_t{kRetraceLines} * kTicksPerLine;
  if (line < kFirstShownLine) return frameStart + uint64_t{kFirstShownLine} * kTicksPerLine;
  uint64_t lineStart = frameStart + uint64_t{line} * kTicksPerLine;
  if (inFrame - line * kTicksPerLine < kDisplayTicks) return lineStart + kDisplayTicks;
  return lineStart + kTicksPerLine;
}

// The bits are sampled as the read completes. A read that would return what
// the previous one did, with nothing in between, is a spin: it completes at
// the next change of the bits instead, which is all the polling loop could
// have seen.
uint8_t ReadInputStatus() {
  SpinWatch& spin = PcState.spin;
  bool spinning = spin.armed && spin.port == kInputStatusPort;
  AdvanceBy(kStatusReadTicks);
  uint8_t value = InputStatusNow();
  if (spinning && value == spin.value) {
    AdvanceTo(NextInputStatusChange());
    value = InputStatusNow();
  }
  spin = SpinWatch{true, kInputStatusPort, value};
  return value;
}

// A spin on the status port through the shown lines completes its reads where
// the horizontal blank begins (status 1) and where the next line begins
// (status 0), two a line. From a read that completed at the start of a shown
// line with status 0, when neither status ends the wait and no interrupt can
// come in at the reads' windows, the reads up to the start of the last shown
// line change nothing but the time: they pass at once.
void SkipShownLinesThatCannotEndWait(uint8_t mask, uint8_t wanted) {
  const SpinWatch& spin = PcState.spin;
  if (!PcState.on || !spin.armed || spin.port != kInputStatusPort || spin.value != 0) return;
  constexpr uint8_t kShowing = 0;
  if ((kShowing & mask) == wanted || (kDisplayDisabled & mask) == wanted) return;
  if (PcState.cpu.interruptsEnabled && KeyboardWantsService()) return;
  const uint32_t inFrame = TicksIntoFrame();
  const uint32_t line = inFrame / kTicksPerLine;
  if (inFrame % kTicksPerLine != 0 || line < kFirstShownLine || line >= kLastShownLine) return;
  PcState.clock.now = FrameStart() + uint64_t{kLastShownLine} * kTicksPerLine;
}

void ResetClock() {
  PcState.clock = Clock{};
  PcState.spin = SpinWatch{};
}

}  // namespace machine

uint64_t Now() { return machine::PcState.clock.now; }

uint64_t FrameNumber() { return machine::PcState.clock.frame; }

uint8_t WaitInputStatus(uint8_t mask, uint8_t wanted) {
  while (true) {
    machine::SkipShownLinesThatCannotEndWait(mask, wanted);
    const uint8_t status = In(machine::kInputStatusPort);
    if ((status & mask) == wanted) return status;
  }
}

void Idle() {
  machine::EnterCall();
  machine::AdvanceBy(kTicksPerLine);
  machine::InterruptWindow();
}

}  // namespace pc
