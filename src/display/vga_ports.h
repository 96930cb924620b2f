// The adapter's ports and registers as the display engine programs them.
#pragma once

#include <cstdint>

#include "platform/pc.h"

constexpr uint16_t kSequencerIndex = 0x3C4;
constexpr uint16_t kSequencerData = 0x3C5;
constexpr uint16_t kGraphicsIndex = 0x3CE;
constexpr uint16_t kGraphicsData = 0x3CF;
constexpr uint16_t kCrtcIndex = 0x3D4;
constexpr uint16_t kCrtcData = 0x3D5;
// Takes the first colour number; the DAC then steps to the next colour after every three writes to
// kDacData.
constexpr uint16_t kDacWriteIndex = 0x3C8;
constexpr uint16_t kDacData = 0x3C9;

constexpr uint8_t kMapMaskRegister = 0x02;
constexpr uint8_t kMemoryModeRegister = 0x04;
constexpr uint8_t kBitMaskRegister = 0x08;
constexpr uint8_t kStartHighRegister = 0x0C;
constexpr uint8_t kStartLowRegister = 0x0D;
constexpr uint8_t kOffsetRegister = 0x13;
constexpr uint8_t kUnderlineRegister = 0x14;
constexpr uint8_t kModeControlRegister = 0x17;

// One bit per plane: bit p lets writes reach plane p.
constexpr uint8_t kAllPlanes = 0x0F;
// Set during horizontal and vertical blanking alike, so ShowFrontPage tests it together with the
// retrace bit.
constexpr uint8_t kStatusDisplayDisabled = 0x01;
constexpr uint8_t kStatusVerticalRetrace = 0x08;

// Bit mask 0: every write stores the four latched planes unchanged.
constexpr uint8_t kLatchesOnly = 0x00;
// The normal state, to be restored after latched copies; otherwise ordinary writes would store the
// latches instead of their data.
constexpr uint8_t kCpuDataOnly = 0xFF;

// A word write sends the low byte to the index port and the high byte to the data port after it:
// mask 0xFF goes out as 0xFF08.
inline void SetBitMask(uint8_t mask) {
  pc::OutW(kGraphicsIndex, static_cast<uint16_t>(mask << 8 | kBitMaskRegister));
}

inline void WriteMapMask(uint8_t mask) {
  pc::OutW(kSequencerIndex, static_cast<uint16_t>(mask << 8 | kMapMaskRegister));
}
