// The DAC: 256 colours of three 6-bit components. A write to the write index
// port selects a colour and restarts at red; each write to the data port
// stores the next component, and after blue the DAC moves on to the next
// colour by itself (255 wraps to 0).
#include "platform/machine.h"

namespace pc::machine {
namespace {

constexpr uint8_t kComponentBits = 0x3F;

}  // namespace

void SetDacWriteIndex(uint8_t index) {
  PcState.vga.dacWriteIndex = index;
  PcState.vga.dacComponent = 0;
}

void WriteDacData(uint8_t value) {
  Vga& vga = PcState.vga;
  vga.dac[vga.dacWriteIndex * 3 + vga.dacComponent] = value & kComponentBits;
  MarkDisplayChanged();
  vga.dacComponent += 1;
  if (vga.dacComponent == 3) {
    vga.dacComponent = 0;
    vga.dacWriteIndex = static_cast<uint8_t>(vga.dacWriteIndex + 1);
  }
}

}  // namespace pc::machine
