// A true-colour picture for the previews, with the game's palette, its
// sprites and its font.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sprite_palette.h"
#include "sprite_picture.h"

class SpriteCanvas {
 public:
  SpriteCanvas(int width, int height, const SpritePalette& palette, const SpritePictures& pictures);

  void Fill(int x, int y, int width, int height, int colour);  // a palette colour
  void FillRgb(int x, int y, int width, int height, uint32_t rgb);
  void Outline(int x, int y, int width, int height, uint32_t rgb);
  // Draws a sprite's pixels (not 0) with its frame's corner at (x, y).
  void DrawSprite(int number, int x, int y, int scale);
  // Sets text in the game's font (code page 437, line feeds); returns the x after it.
  int DrawText(const std::string& text, int x, int y, int scale);
  int TextWidth(const std::string& text) const;
  // A window as the game frames it, cols x rows tiles of 16 pixels.
  void DrawWindow(int x, int y, int cols, int rows, int scale);
  bool Save(const std::string& path) const;

  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void Put(int x, int y, uint32_t rgb);
  uint32_t Rgb(int colour) const;

  int width_;
  int height_;
  std::vector<uint8_t> rgb_;
  const SpritePalette& palette_;
  const SpritePictures& pictures_;
};
