// Entering the unchained 256-colour mode with 82-byte lines, leaving it, and
// the wait for the vertical retrace that paces every loop of the game.
#include "display/video_mode.h"

#include "display/palette.h"
#include "display/vga_ports.h"
#include "platform/pc.h"

uint8_t savedVideoMode = 0;

namespace {

constexpr uint8_t kBiosModeNumberBits = 0x7F;  // bit 7 is the keep-memory flag
constexpr uint8_t kMode320x200x256 = 0x13;
constexpr uint8_t kChain4 = 0x08;
// Bit 6 of two different CRTC registers: cleared in the underline register, set in mode control.
constexpr uint8_t kDoubleWordAddressing = 0x40;
constexpr uint8_t kByteAddressing = 0x40;
constexpr uint8_t kLineOffset82 = 0x29;  // 2 x 41 bytes a line

uint8_t ReadRegister(uint16_t indexPort, uint8_t index) {
  pc::Out(indexPort, index);
  return pc::In(static_cast<uint16_t>(indexPort + 1));
}

void WriteRegister(uint16_t indexPort, uint8_t index, uint8_t value) {
  pc::Out(indexPort, index);
  pc::Out(static_cast<uint16_t>(indexPort + 1), value);
}

}  // namespace

// The BIOS mode set reloads the adapter's registers, so it has to come before the register changes
// below.
void EnterGameVideoMode() {
  savedVideoMode = static_cast<uint8_t>(pc::BiosGetVideoMode() & kBiosModeNumberBits);
  pc::BiosSetVideoMode(kMode320x200x256);
  // The mode set also loads the BIOS default colours; the screen stays black until a palette is
  // written.
  BlackenDac();
  uint8_t memoryMode = ReadRegister(kSequencerIndex, kMemoryModeRegister);
  // With chain-4 off the map mask selects the planes, so one written byte can reach four pixels.
  // The other bits keep their BIOS values.
  WriteRegister(kSequencerIndex, kMemoryModeRegister, static_cast<uint8_t>(memoryMode & ~kChain4));
  uint8_t underline = ReadRegister(kCrtcIndex, kUnderlineRegister);
  WriteRegister(kCrtcIndex, kUnderlineRegister,
                static_cast<uint8_t>(underline & ~kDoubleWordAddressing));
  uint8_t modeControl = ReadRegister(kCrtcIndex, kModeControlRegister);
  WriteRegister(kCrtcIndex, kModeControlRegister,
                static_cast<uint8_t>(modeControl | kByteAddressing));
  // 320 pixels take 80 offsets in four planes; the two extra make the 82 of kLineBytes, which the
  // page arithmetic relies on.
  WriteRegister(kCrtcIndex, kOffsetRegister, kLineOffset82);
  WriteRegister(kSequencerIndex, kMapMaskRegister, kAllPlanes);
}

void RestoreVideoMode() {
  pc::BiosSetVideoMode(static_cast<uint8_t>(savedVideoMode & kBiosModeNumberBits));
}

void WaitRetraceStart() {
  // A retrace already under way is let pass first, so two calls in a row cannot both return in the
  // same one.
  pc::WaitInputStatus(kStatusVerticalRetrace, 0);
  pc::WaitInputStatus(kStatusVerticalRetrace, kStatusVerticalRetrace);
}
