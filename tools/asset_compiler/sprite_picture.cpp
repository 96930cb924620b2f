/*
 * Turns the lines of a sprite source into pictures held in one table indexed by sprite number.
 * ReadSpriteSource picks a reader by the first word of a line; that reader checks the line, claims
 * the number through StartPicture if it makes a picture, and fills the pixels. The table is shared
 * by successive calls, so a source can build on pictures made by an earlier one, but not on later
 * ones. The first error is reported and ends the reading, leaving the pictures made so far in the
 * table.
 */
#include "sprite_picture.h"

#include <algorithm>
#include <cstdio>

#include "display/video_memory.h"

namespace {

// The block picture is a screen of blocks, row by row.
constexpr int kBlockPictureWidth = kScreenWidth;
constexpr int kBlockPictureHeight = kScreenHeight;
constexpr int kBlocksPerLine = kScreenWidth / kBlockSize;
constexpr int kMaxFrameSide = kScreenWidth;

bool ReadSpriteNumber(SourceReader& reader, const std::string& word, int* number) {
  if (!ParseNumber(word, number) || *number >= kSpriteNumbers) {
    return reader.Fail("'" + word + "' is not a sprite number 0.." +
                       std::to_string(kSpriteNumbers - 1));
  }
  return true;
}

// A new picture may only be made once, anywhere in the sources.
bool StartPicture(SourceReader& reader, SpritePictures* pictures, int number) {
  // Recording the line is what makes a picture Defined, so this runs once the checks on the
  // request have passed and before the pixels are filled.
  SpritePicture& picture = (*pictures)[number];
  if (picture.Defined()) {
    char where[32];
    std::snprintf(where, sizeof where, ":%d", picture.line);
    return reader.Fail("sprite " + std::to_string(number) + " is already made at " + picture.path +
                       where);
  }
  picture.path = reader.Path();
  picture.line = reader.LineNumber();
  return true;
}

bool ReadSprite(SourceReader& reader, const std::vector<std::string>& words,
                SpritePictures* pictures, int* current) {
  int number = 0;
  int width = 0;
  int height = 0;
  if ((words.size() != 5 && words.size() != 7) || words[2] != "frame") {
    return reader.Fail("expected 'sprite N frame W H [base M]'");
  }
  if (!ReadSpriteNumber(reader, words[1], &number)) return false;
  if (!ParseNumber(words[3], &width) || !ParseNumber(words[4], &height) || width < 1 ||
      height < 1 || width > kMaxFrameSide || height > kMaxFrameSide) {
    return reader.Fail("a frame is 1..320 pixels wide and high");
  }
  int base = -1;
  if (words.size() == 7) {
    if (words[5] != "base") return reader.Fail("expected 'base M'");
    if (!ReadSpriteNumber(reader, words[6], &base)) return false;
    // The base is looked up before the new number is claimed, so a sprite naming itself as base
    // fails as not made yet.
    const SpritePicture& model = (*pictures)[base];
    if (!model.Defined()) return reader.Fail("base sprite " + words[6] + " is not made yet");
    // The pixels are copied as one block and addressed by the new frame's width, so both frames
    // must match exactly.
    if (model.frameWidth != width || model.frameHeight != height) {
      return reader.Fail("base sprite " + words[6] + " has another frame");
    }
  }
  if (!StartPicture(reader, pictures, number)) return false;
  SpritePicture& picture = (*pictures)[number];
  picture.frameWidth = width;
  picture.frameHeight = height;
  if (base >= 0) {
    // This is a copy: grids that follow change the new picture and leave the base as it was.
    picture.pixels = (*pictures)[base].pixels;
  } else {
    picture.pixels.assign(static_cast<size_t>(width) * height, 0);
  }
  *current = number;
  reader.Next();
  return true;
}

bool ReadGrid(SourceReader& reader, const std::vector<std::string>& words, const Legend& legend,
              SpritePictures* pictures, int current) {
  // There is no current sprite before the first "sprite" line, nor after a mirror or a road block.
  if (current < 0) return reader.Fail("a grid belongs to a sprite");
  int width = 0;
  int height = 0;
  int x = 0;
  int y = 0;
  if (words.size() != 6 || words[3] != "at" || !ParseNumber(words[1], &width) ||
      !ParseNumber(words[2], &height) || !ParseNumber(words[4], &x) || !ParseNumber(words[5], &y)) {
    return reader.Fail("expected 'grid w h at X Y'");
  }
  SpritePicture& picture = (*pictures)[current];
  // In a frame 16 wide, a grid 8 wide may stand at X 8 (8 + 8 = 16) but not at X 9. This check
  // keeps the writes below inside the pixel buffer.
  if (width < 1 || height < 1 || x + width > picture.frameWidth ||
      y + height > picture.frameHeight) {
    return reader.Fail("the grid leaves the frame of sprite " + std::to_string(current));
  }
  // Moves past the heading so that the pixel rows are read from the line below it.
  reader.Next();
  std::vector<int> grid;
  if (!ReadPixelGrid(reader, legend, width, height, &grid)) return false;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      int colour = grid[static_cast<size_t>(row) * width + column];
      // Skipping clear pixels lets a grid lie over a base or an earlier grid and replace only what
      // it draws.
      if (colour == kClearPixel) continue;
      picture.pixels[static_cast<size_t>(y + row) * picture.frameWidth + x + column] =
          static_cast<uint8_t>(colour);
    }
  }
  return true;
}

bool ReadMirror(SourceReader& reader, const std::vector<std::string>& words,
                SpritePictures* pictures) {
  int number = 0;
  int model = 0;
  if (words.size() != 4 || words[2] != "of") return reader.Fail("expected 'mirror N of M'");
  if (!ReadSpriteNumber(reader, words[1], &number) || !ReadSpriteNumber(reader, words[3], &model)) {
    return false;
  }
  if (!(*pictures)[model].Defined()) return reader.Fail("sprite " + words[3] + " is not made yet");
  if (!StartPicture(reader, pictures, number)) return false;
  SpritePicture& picture = (*pictures)[number];
  // Both references stay valid because the table has its full size from the start and StartPicture
  // never grows it.
  const SpritePicture& source = (*pictures)[model];
  picture.frameWidth = source.frameWidth;
  picture.frameHeight = source.frameHeight;
  picture.pixels.assign(source.pixels.size(), 0);
  for (int y = 0; y < source.frameHeight; ++y) {
    for (int x = 0; x < source.frameWidth; ++x) {
      // The whole frame is flipped, empty margins included: in a frame 16 wide, column 2 lands in
      // column 16 - 1 - 2 = 13.
      picture.pixels[static_cast<size_t>(y) * source.frameWidth + source.frameWidth - 1 - x] =
          source.At(x, y);
    }
  }
  reader.Next();
  return true;
}

bool ReadRoadBlock(SourceReader& reader, const std::vector<std::string>& words,
                   const std::vector<uint8_t>& blockPicture, SpritePictures* pictures) {
  int number = 0;
  int block = 0;
  if (words.size() != 3) return reader.Fail("expected 'roadblock N B'");
  if (!ReadSpriteNumber(reader, words[1], &number)) return false;
  if (!ParseNumber(words[2], &block) || block >= kBlockCount) {
    return reader.Fail("'" + words[2] + "' is not a road block 0..223");
  }
  // The size is tested only when a road block is asked for, so sources without one can be read
  // with no block picture. It also keeps the copy below from reading past the end.
  if (blockPicture.size() != static_cast<size_t>(kBlockPictureWidth) * kBlockPictureHeight) {
    return reader.Fail("the block picture is not there to take block " + words[2] + " from");
  }
  if (!StartPicture(reader, pictures, number)) return false;
  SpritePicture& picture = (*pictures)[number];
  picture.frameWidth = kBlockSize;
  picture.frameHeight = kBlockSize;
  picture.pixels.assign(kBlockSize * kBlockSize, 0);
  // Blocks are numbered along a line first, then downwards, so block kBlocksPerLine is the
  // leftmost one of the second line.
  int left = kBlockSize * (block % kBlocksPerLine);
  int top = kBlockSize * (block / kBlocksPerLine);
  for (int y = 0; y < kBlockSize; ++y) {
    for (int x = 0; x < kBlockSize; ++x) {
      picture.pixels[static_cast<size_t>(y) * kBlockSize + x] =
          blockPicture[static_cast<size_t>(top + y) * kBlockPictureWidth + left + x];
    }
  }
  reader.Next();
  return true;
}

}  // namespace

// The edges start outside the frame on the opposite sides, so the first pixel found sets all four.
// Pixels in columns 3..5 give left 3 and width 5 - 3 + 1 = 3. Without a pixel the box is returned
// with all its fields 0, before the starting edges could be turned into a size.
PixelBox FindPixelBox(const SpritePicture& picture) {
  int left = picture.frameWidth;
  int top = picture.frameHeight;
  int right = -1;
  int bottom = -1;
  PixelBox box;
  for (int y = 0; y < picture.frameHeight; ++y) {
    for (int x = 0; x < picture.frameWidth; ++x) {
      if (picture.At(x, y) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
      ++box.count;
    }
  }
  if (box.count == 0) return box;
  box.left = left;
  box.top = top;
  box.width = right - left + 1;
  box.height = bottom - top + 1;
  return box;
}

bool FailPicture(const SpritePicture& picture, const std::string& message) {
  std::fprintf(stderr, "%s:%d: %s\n", picture.path.c_str(), picture.line, message.c_str());
  return false;
}

bool ReadSpriteSource(const std::string& path, const ColourNames& names,
                      const std::vector<uint8_t>& blockPicture, SpritePictures* pictures) {
  SourceText text;
  if (!ReadSourceText(path, &text)) return false;
  SourceReader reader(text);
  // The legend lives as long as the file is being read, so sprites can share it; the next file
  // starts with an empty one.
  Legend legend;
  int current = -1;
  // The loop does not advance by itself: each reader must move past the lines it used, or the same
  // line would be handled again.
  while (!reader.AtEnd()) {
    std::vector<std::string> words = reader.Words();
    const std::string& keyword = words[0];
    bool ok = true;
    if (keyword == "legend") {
      ok = ReadLegend(reader, names, &legend);
    } else if (keyword == "sprite") {
      ok = ReadSprite(reader, words, pictures, &current);
    } else if (keyword == "grid") {
      ok = ReadGrid(reader, words, legend, pictures, current);
    } else if (keyword == "mirror") {
      ok = ReadMirror(reader, words, pictures);
      // Ends the current sprite, so that a following grid is refused instead of being drawn into
      // the sprite before the mirror.
      current = -1;
    } else if (keyword == "roadblock") {
      ok = ReadRoadBlock(reader, words, blockPicture, pictures);
      current = -1;
    } else {
      ok = reader.Fail("unknown line '" + keyword + "'");
    }
    if (!ok) return false;
  }
  return true;
}
