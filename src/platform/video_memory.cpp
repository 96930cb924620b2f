// Video memory at A000:0000 as the game uses it: four planes of 64 KB behind
// one 16-bit offset, read and written through the four latches.
//
// Modelled: read mode 0 (the plane named by read map select), write mode 0
// (the CPU byte through the bit mask, the latches where the mask is 0) and
// write mode 1 (the latches as they are), both only into the planes of the
// sequencer's map mask. Not modelled: set/reset, data rotate, the ALU
// functions, read mode 1, write modes 2 and 3 (written as mode 0) and the
// chain-4 and odd/even addressing (every offset addresses all four planes).
#include "platform/machine.h"

namespace pc {

uint8_t ReadVideo(uint16_t offset) {
  machine::EnterCall();
  machine::Vga& vga = machine::state.vga;
  vga.latches[0] = vga.planes[0][offset];
  vga.latches[1] = vga.planes[1][offset];
  vga.latches[2] = vga.planes[2][offset];
  vga.latches[3] = vga.planes[3][offset];
  return vga.latches[vga.graphics[machine::kGraphicsReadMapSelect] & 0x03];
}

// The game writes several thousand bytes a frame, so each plane is written
// straight rather than in a loop: the bits of the bit mask come from the CPU
// byte, the others from the latch (write mode 1 takes the latches whole).
void WriteVideo(uint16_t offset, uint8_t value) {
  machine::EnterCall();
  machine::Vga& vga = machine::state.vga;
  const uint8_t mapMask = vga.sequencer[machine::kSequencerMapMask];
  const bool latchesOnly = (vga.graphics[machine::kGraphicsMode] & 0x03) == 1;
  const uint8_t fromCpu = latchesOnly ? 0 : vga.graphics[machine::kGraphicsBitMask];
  const uint8_t cpuBits = value & fromCpu;
  const uint8_t fromLatch = static_cast<uint8_t>(~fromCpu);
  if (mapMask & 0x01) vga.planes[0][offset] = cpuBits | (vga.latches[0] & fromLatch);
  if (mapMask & 0x02) vga.planes[1][offset] = cpuBits | (vga.latches[1] & fromLatch);
  if (mapMask & 0x04) vga.planes[2][offset] = cpuBits | (vga.latches[2] & fromLatch);
  if (mapMask & 0x08) vga.planes[3][offset] = cpuBits | (vga.latches[3] & fromLatch);
  if (mapMask & 0x0F) machine::MarkDisplayChanged();
}

}  // namespace pc
