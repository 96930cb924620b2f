// The staged palette and the fades: every change of the screen's colours is
// 33 steps between black and the staged colours, one step per retrace.
#include "display/palette.h"

#include "display/vga_ports.h"
#include "display/video_mode.h"
#include "platform/pc.h"

uint8_t PaletteStaging[768];
uint8_t WorkingPalette[768];

namespace {

constexpr uint16_t kColours = 256;
constexpr uint16_t kBrightnessStep = 4;
constexpr uint16_t kFullBrightness = 128;
// An 8-bit intensity times the brightness, divided by 512, is a 6-bit DAC value.
constexpr int kBrightnessShift = 9;

void ScaleRange(uint16_t first, uint16_t count, const uint8_t* source, uint16_t brightness) {
  for (int i = 3 * first; i < 3 * (first + count); ++i) {
    WorkingPalette[i] = static_cast<uint8_t>((source[i] * brightness) >> kBrightnessShift);
  }
}

}  // namespace

void WriteDacRange(uint16_t first, uint16_t count, const uint8_t* palette) {
  pc::Cli();
  pc::Out(kDacWriteIndex, static_cast<uint8_t>(first));
  for (int i = 3 * first; i < 3 * (first + count); ++i) pc::Out(kDacData, palette[i]);
  pc::Sti();
}

void WriteDacRangeOnRetrace(uint16_t first, uint16_t count, const uint8_t* palette) {
  WaitRetraceStart();
  WriteDacRange(first, count, palette);
}

void FadeRangeIn(uint16_t first, uint16_t count, const uint8_t* source) {
  for (uint16_t brightness = 0; brightness <= kFullBrightness; brightness += kBrightnessStep) {
    ScaleRange(first, count, source, brightness);
    WriteDacRangeOnRetrace(first, count, WorkingPalette);
  }
}

void FadeRangeOut(uint16_t first, uint16_t count, const uint8_t* source) {
  for (int brightness = kFullBrightness; brightness >= 0; brightness -= kBrightnessStep) {
    ScaleRange(first, count, source, static_cast<uint16_t>(brightness));
    WriteDacRangeOnRetrace(first, count, WorkingPalette);
  }
}

void FadeIn() { FadeRangeIn(0, kColours, PaletteStaging); }

void FadeOut() { FadeRangeOut(0, kColours, PaletteStaging); }

void BlackenDac() {
  pc::Cli();
  WaitRetraceStart();
  pc::Out(kDacWriteIndex, 0);
  for (int i = 0; i < 3 * kColours; ++i) pc::Out(kDacData, 0);
  pc::Sti();
}
