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
  for (int plane = 0; plane < 4; ++plane) vga.latches[plane] = vga.planes[plane][offset];
  return vga.latches[vga.graphics[machine::kGraphicsReadMapSelect] & 0x03];
}

void WriteVideo(uint16_t offset, uint8_t value) {
  machine::EnterCall();
  machine::Vga& vga = machine::state.vga;
  uint8_t mapMask = vga.sequencer[machine::kSequencerMapMask] & 0x0F;
  if (mapMask == 0) return;
  bool latchesOnly = (vga.graphics[machine::kGraphicsMode] & 0x03) == 1;
  uint8_t bitMask = vga.graphics[machine::kGraphicsBitMask];
  for (int plane = 0; plane < 4; ++plane) {
    if ((mapMask & (1u << plane)) == 0) continue;
    uint8_t latch = vga.latches[plane];
    vga.planes[plane][offset] = latchesOnly
        ? latch
        : static_cast<uint8_t>((value & bitMask) | (latch & ~bitMask));
  }
  machine::MarkDisplayChanged();
}

}  // namespace pc
