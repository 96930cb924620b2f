// The pictures of all 214 sprites as the asset compiler holds them: each a
// frame of pixels, 0 where nothing is drawn, and the source line it came from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "source_text.h"
#include "sprites/sprite_info.h"

// The game's sprites: the compiled images first, then the sheet's.
constexpr int kSpriteNumbers = kSpriteCount;
constexpr int kFirstSheetSprite = kCompiledSpriteCount;

struct SpritePicture {
  int frameWidth = 0;
  int frameHeight = 0;
  std::vector<uint8_t> pixels;  // frameWidth * frameHeight, row by row, 0 = no pixel
  std::string path;             // where the picture was made, for messages
  int line = 0;

  bool Defined() const { return line > 0; }
  uint8_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * frameWidth + x]; }
};

// The smallest rectangle holding every pixel of a picture; empty when it has none.
struct PixelBox {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int count = 0;  // pixels inside
};
PixelBox FindPixelBox(const SpritePicture& picture);

using SpritePictures = std::vector<SpritePicture>;  // indexed by sprite number

// Reports a problem of a picture at the line that made it.
bool FailPicture(const SpritePicture& picture, const std::string& message);

// Reads one sprite source into `pictures` (sized kSpriteNumbers):
//
//   legend ... end                 colours, as the shared reader reads them
//   sprite N frame W H [base M]    starts picture N, empty or a copy of M
//   grid w h at X Y                pixels placed at (X, Y) in the frame; clear
//                                  characters keep what lies below
//   mirror N of M                  N is M flipped left to right in its frame
//   roadblock N B                  N is road block B of the block picture
//
// `blockPicture` is the 320 x 200 block picture (BLOCKS.PIC).
bool ReadSpriteSource(const std::string& path, const ColourNames& names,
                      const std::vector<uint8_t>& blockPicture, SpritePictures* pictures);
