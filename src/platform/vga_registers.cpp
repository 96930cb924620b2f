// The adapter's register files behind their index/data port pairs: the
// sequencer (0x3C4/0x3C5), the graphics controller (0x3CE/0x3CF) and the CRT
// controller (0x3D4/0x3D5). An index port reads back its index, a data port
// the register it selects; indexes past the last register wrap inside the file.
// The DAC's write index (0x3C8) reads back too.
#include "platform/machine.h"

namespace pc::machine {
namespace {

struct RegisterFile {
  uint8_t* index;
  uint8_t* registers;
  uint8_t indexMask;
};

bool FindRegisterFile(uint16_t port, RegisterFile& file) {
  Vga& vga = PcState.vga;
  switch (port & ~1u) {
    case kSequencerIndexPort:
      file = RegisterFile{&vga.sequencerIndex, vga.sequencer, 0x07};
      return true;
    case kGraphicsIndexPort:
      file = RegisterFile{&vga.graphicsIndex, vga.graphics, 0x0F};
      return true;
    case kCrtcIndexPort:
      file = RegisterFile{&vga.crtcIndex, vga.crtc, 0x1F};
      return true;
    default:
      return false;
  }
}

bool IsIndexPort(uint16_t port) { return (port & 1u) == 0; }

}  // namespace

uint8_t ReadVgaPort(uint16_t port) {
  if (port == kDacWriteIndexPort) return PcState.vga.dacWriteIndex;
  RegisterFile file{};
  if (!FindRegisterFile(port, file)) return 0xFF;
  if (IsIndexPort(port)) return *file.index;
  return file.registers[*file.index & file.indexMask];
}

void WriteVgaPort(uint16_t port, uint8_t value) {
  RegisterFile file{};
  if (port == kDacWriteIndexPort) {
    SetDacWriteIndex(value);
  } else if (port == kDacDataPort) {
    WriteDacData(value);
  } else if (!FindRegisterFile(port, file)) {
    return;
  } else if (IsIndexPort(port)) {
    *file.index = value;
  } else {
    file.registers[*file.index & file.indexMask] = value;
    DeriveVideoAccess();
  }
}

}  // namespace pc::machine
