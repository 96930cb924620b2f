/*
 * Draws pictures into a buffer of three bytes a pixel, row by row, and saves it as a PNG. All
 * drawing ends in Put, which drops what falls outside, so shapes, sprites and text may hang over
 * the edges. Text and windows are built from sprites, so a glyph's place in GlyphOrder is also its
 * sprite number. The palette and the pictures are kept by reference and must outlive the canvas.
 */
#include "sprite_canvas.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "font_source.h"
#include "host/image/png_writer.h"

SpriteCanvas::SpriteCanvas(int width, int height, const SpritePalette& palette,
                           const SpritePictures& pictures)
    : width_(width),
      height_(height),
      rgb_(static_cast<size_t>(width) * height * 3, 0),
      palette_(palette),
      pictures_(pictures) {}

void SpriteCanvas::Put(int x, int y, uint32_t rgb) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* at = &rgb_[(static_cast<size_t>(y) * width_ + x) * 3];
  at[0] = static_cast<uint8_t>(rgb >> 16);
  at[1] = static_cast<uint8_t>(rgb >> 8);
  at[2] = static_cast<uint8_t>(rgb);
}

uint32_t SpriteCanvas::Rgb(int colour) const {
  const uint8_t* at = &palette_.rgb[static_cast<size_t>(colour) * 3];
  return (static_cast<uint32_t>(at[0]) << 16) | (at[1] << 8) | at[2];
}

void SpriteCanvas::FillRgb(int x, int y, int width, int height, uint32_t rgb) {
  for (int row = y; row < y + height; ++row) {
    for (int column = x; column < x + width; ++column) Put(column, row, rgb);
  }
}

void SpriteCanvas::Fill(int x, int y, int width, int height, int colour) {
  FillRgb(x, y, width, height, Rgb(colour));
}

void SpriteCanvas::Outline(int x, int y, int width, int height, uint32_t rgb) {
  FillRgb(x, y, width, 1, rgb);
  FillRgb(x, y + height - 1, width, 1, rgb);
  FillRgb(x, y, 1, height, rgb);
  FillRgb(x + width - 1, y, 1, height, rgb);
}

void SpriteCanvas::DrawSprite(int number, int x, int y, int scale) {
  const SpritePicture& picture = pictures_[number];
  for (int row = 0; row < picture.frameHeight; ++row) {
    for (int column = 0; column < picture.frameWidth; ++column) {
      uint8_t colour = picture.At(column, row);
      if (colour != 0) FillRgb(x + column * scale, y + row * scale, scale, scale, Rgb(colour));
    }
  }
}

int SpriteCanvas::DrawText(const std::string& text, int x, int y, int scale) {
  int left = x;
  for (char c : text) {
    if (c == '\n') {
      x = left;
      y += kGlyphCellHeight * scale;
      continue;
    }
    // strchr also finds the closing zero of GlyphOrder, so a zero character is ruled out first; it
    // would otherwise give an index one past the last glyph.
    const char* at = c == 0 ? nullptr : std::strchr(GlyphOrder, c);
    if (at == nullptr) continue;
    int glyph = static_cast<int>(at - GlyphOrder);
    DrawSprite(glyph, x, y, scale);
    x += GlyphWidths[glyph] * scale;
  }
  return x;
}

// Gives the widest line, while DrawText returns where the last line ended; both pass over
// characters the font lacks without advancing.
int SpriteCanvas::TextWidth(const std::string& text) const {
  int width = 0;
  int line = 0;
  for (char c : text) {
    const char* at = c == 0 ? nullptr : std::strchr(GlyphOrder, c);
    if (c == '\n') line = 0;
    if (at != nullptr) line += GlyphWidths[at - GlyphOrder];
    width = std::max(width, line);
  }
  return width;
}

void SpriteCanvas::DrawWindow(int x, int y, int cols, int rows, int scale) {
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      // Sprites 100..108 are three rows of left, middle and right tiles. In a window of 16 x 10,
      // column 15 of row 0 is 100 + 0 + 2 = 102 and the last tile is 100 + 6 + 2 = 108; a single
      // column takes only left tiles.
      int across = c == 0 ? 0 : (c == cols - 1 ? 2 : 1);
      int down = r == 0 ? 0 : (r == rows - 1 ? 2 : 1);
      DrawSprite(100 + 3 * down + across, x + 16 * c * scale, y + 16 * r * scale, scale);
    }
  }
}

bool SpriteCanvas::Save(const std::string& path) const {
  if (WritePng(path, rgb_.data(), width_, height_)) return true;
  std::fprintf(stderr, "%s: cannot write\n", path.c_str());
  return false;
}
