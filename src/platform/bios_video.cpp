// The video BIOS (int 10h): read and set the mode. Mode 13h is the 320 x 200
// graphics mode with 256 colours, which leaves the registers as listed below;
// every other mode number is taken as the text mode 03h (text_mode.cpp),
// whose sixteen colours are the first sixteen of the DAC.
#include <cstring>

#include "platform/machine.h"
#include "platform/text_mode.h"

namespace pc {
namespace machine {
namespace {

struct ModeRegisters {
  uint8_t mapMask;
  uint8_t memoryMode;
  uint8_t graphicsMode;
  uint8_t graphicsMisc;
  uint8_t crtcOffset;
  uint8_t crtcUnderline;
  uint8_t crtcModeControl;
};

// Mode 13h: chain-4 on, 256-colour shifting, 40 words a line, double-word
// addressing, byte-mode wrap off.
constexpr ModeRegisters kMode13Registers{0x0F, 0x0E, 0x40, 0x05, 0x28, 0x40, 0xA3};
// Mode 03h: planes 0 and 1 for characters and attributes, odd/even.
constexpr ModeRegisters kTextModeRegisters{0x03, 0x02, 0x10, 0x0E, 0x28, 0x1F, 0xA3};

// The EGA's sixteen colours, 6 bits a component.
constexpr uint8_t kEgaColours[16][3] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                                        {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                                        {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                                        {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};

// The palette mode 13h starts with: the EGA colours, a grey ramp of sixteen,
// then a cube of six levels of red, green and blue; the last eight are black.
void LoadDefaultPalette(uint8_t* dac) {
  std::memset(dac, 0, kDacSize);
  for (int colour = 0; colour < 16; ++colour) std::memcpy(dac + colour * 3, kEgaColours[colour], 3);
  for (int grey = 0; grey < 16; ++grey) {
    uint8_t level = static_cast<uint8_t>(grey * 63 / 15);
    std::memset(dac + (16 + grey) * 3, level, 3);
  }
  for (int cube = 0; cube < 216; ++cube) {
    uint8_t* colour = dac + (32 + cube) * 3;
    colour[0] = static_cast<uint8_t>(cube / 36 * 63 / 5);
    colour[1] = static_cast<uint8_t>(cube / 6 % 6 * 63 / 5);
    colour[2] = static_cast<uint8_t>(cube % 6 * 63 / 5);
  }
}

void LoadTextColours(uint8_t* dac) { std::memcpy(dac, kEgaColours, sizeof kEgaColours); }

void ProgramRegisters(const ModeRegisters& mode) {
  Vga& vga = PcState.vga;
  vga.sequencer[kSequencerMapMask] = mode.mapMask;
  vga.sequencer[kSequencerMemoryMode] = mode.memoryMode;
  vga.graphics[kGraphicsReadMapSelect] = 0;
  vga.graphics[kGraphicsMode] = mode.graphicsMode;
  vga.graphics[kGraphicsMisc] = mode.graphicsMisc;
  vga.graphics[kGraphicsBitMask] = 0xFF;
  vga.crtc[kCrtcStartHigh] = 0;
  vga.crtc[kCrtcStartLow] = 0;
  vga.crtc[kCrtcOffset] = mode.crtcOffset;
  vga.crtc[kCrtcUnderline] = mode.crtcUnderline;
  vga.crtc[kCrtcModeControl] = mode.crtcModeControl;
  DeriveVideoAccess();
}

}  // namespace

void ResetVideo() {
  Vga& vga = PcState.vga;
  std::memset(&vga, 0, sizeof vga);
  ProgramRegisters(kTextModeRegisters);
  vga.biosMode = kTextMode;
  LoadTextColours(vga.dac);
  SetUpTextMode(false);
  PcState.display = Display{};
}

}  // namespace machine

uint8_t BiosGetVideoMode() {
  machine::EnterCall();
  return machine::PcState.vga.biosMode;
}

void BiosSetVideoMode(uint8_t mode) {
  machine::EnterCall();
  machine::Vga& vga = machine::PcState.vga;
  bool keepMemory = (mode & machine::kKeepMemoryFlag) != 0;
  uint8_t number = static_cast<uint8_t>(mode & ~machine::kKeepMemoryFlag);
  vga.biosMode = mode;
  vga.dacWriteIndex = 0;
  vga.dacComponent = 0;
  if (number == machine::kGraphicsMode256) {
    if (!keepMemory) std::memset(vga.planes, 0, sizeof vga.planes);
    machine::ProgramRegisters(machine::kMode13Registers);
    machine::LoadDefaultPalette(vga.dac);
  } else {
    machine::ProgramRegisters(machine::kTextModeRegisters);
    machine::LoadTextColours(vga.dac);
    machine::SetUpTextMode(keepMemory);
  }
  machine::MarkDisplayChanged();
}

}  // namespace pc
