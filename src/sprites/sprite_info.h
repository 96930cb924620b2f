// Sprite numbers, the SpriteInfo records and the sprite sheet.
#pragma once

#include <cstdint>

constexpr int kSpriteCount = 214;
constexpr int kCompiledSpriteCount = 152;  // 0..151
constexpr uint32_t kSpriteSheetSize = 47586;
constexpr uint32_t kSpriteInfoFileSize = 1712;

// One record of DIE_ZEPO.INF, 8 bytes, little-endian as in the file.
#pragma pack(push, 1)
struct SpriteInfoRecord {
  uint16_t pixelOffset;
  uint8_t leftOffset;
  uint8_t topOffset;
  uint8_t width;
  uint8_t height;
  uint8_t rightMargin;
  uint8_t bottomMargin;
};
#pragma pack(pop)
static_assert(sizeof(SpriteInfoRecord) == 8, "INF records are 8 bytes");

// A sprite's frame, its margins included.
inline int16_t SpriteFrameWidth(const SpriteInfoRecord& info) {
  return static_cast<int16_t>(info.leftOffset + info.width + info.rightMargin);
}

inline int16_t SpriteFrameHeight(const SpriteInfoRecord& info) {
  return static_cast<int16_t>(info.topOffset + info.height + info.bottomMargin);
}

extern SpriteInfoRecord SpriteInfo[kSpriteCount];
extern uint8_t SpriteSheet[kSpriteSheetSize];

// Reads DIE_ZEPO.SPR and DIE_ZEPO.INF whole.
void LoadSpriteFiles();
