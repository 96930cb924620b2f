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
namespace machine {

// Write mode 1 takes the latches whole; write mode 0 takes the bits of the
// bit mask from the CPU byte.
void DeriveVideoAccess() {
  Vga& vga = PcState.vga;
  const bool latchesOnly = (vga.graphics[kGraphicsMode] & 0x03) == 1;
  vga.access.writePlanes = vga.sequencer[kSequencerMapMask] & 0x0F;
  vga.access.fromCpu = latchesOnly ? 0 : vga.graphics[kGraphicsBitMask];
  vga.access.readPlane = vga.graphics[kGraphicsReadMapSelect] & 0x03;
}

}  // namespace machine

uint8_t ReadVideo(uint16_t offset) {
  machine::EnterCall();
  machine::Vga& vga = machine::PcState.vga;
  vga.latches[0] = vga.planes[0][offset];
  vga.latches[1] = vga.planes[1][offset];
  vga.latches[2] = vga.planes[2][offset];
  vga.latches[3] = vga.planes[3][offset];
  return vga.latches[vga.access.readPlane];
}

void WriteVideo(uint16_t offset, uint8_t value) {
  machine::EnterCall();
  machine::Vga& vga = machine::PcState.vga;
  const machine::VideoAccess access = vga.access;
  if (access.writePlanes == 0) return;
  const uint8_t cpuBits = value & access.fromCpu;
  const uint8_t fromLatch = static_cast<uint8_t>(~access.fromCpu);
  for (int plane = 0; plane < 4; ++plane) {
    if (access.writePlanes & (1u << plane)) {
      vga.planes[plane][offset] = cpuBits | (vga.latches[plane] & fromLatch);
    }
  }
  machine::MarkDisplayChanged();
}

}  // namespace pc
