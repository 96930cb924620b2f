// The block sources: every *.txt file of assets/blocks/, read in name order.
//
//   legend ... end             characters for the grids below (palette indices
//                              or palette names); stays for the rest of the file
//   block N ROLE               one block, 0..223
//     STEP ...
//   end
//   picture W H ROLE           W x H blocks drawn together, then cut apart
//     blocks N N ...           the W * H block numbers, row by row
//     under N N ...            blocks drawn earlier that the picture starts from
//     roles ROLE ...           a role per block, where they differ
//     STEP ...
//   end
//
// Steps: copy N | region X Y W H | region all | fill C | speckle SEED PERCENT C |
// noise SEED C C ... | remap A B [A B ...] | flip x | flip y |
// ball CX CY R SEED GRAIN C C ... (a lit round crown or bush) | disc CX CY R C |
// shadow CX CY R A B [A B ...] (remap inside a disc) |
// pattern W H (then H grid lines, repeated over the region) |
// stamp X Y W H (then H grid lines) | grid (then one grid line per canvas line).
// Colours C are palette indices 48..255 or palette names such as asphalt.3.
//
// ROLE is ground, rough, solid, arrow-right or arrow-left; each allows only the
// colours whose meaning to the rider fits it.
#include <dirent.h>
#include <algorithm>
#include <cstddef>
#include <cstdio>

#include "base/level_map.h"
#include "block_canvas.h"
#include "road_data.h"

namespace {

// The game's blocks: a delivered arrow becomes the plain road.
constexpr int kPlainRoad = kBlockDeliveredArrow;
constexpr int kArrowRightBlock = kBlockArrowRight;
constexpr int kArrowLeftBlock = kBlockArrowLeft;

// State shared by all files of one run. The sheet is both the result and the record of what is
// already drawn: copy and under read its pixels, and its defined flags must start out false or
// ClaimBlocks refuses the block.
struct SheetReader {
  const RoadPalette& palette;
  BlockSheet* sheet;
  Legend legend;
};

bool ParseColour(SourceReader& reader, const RoadPalette& palette, const std::string& word,
                 int* colour) {
  // A word is tried as a number first and looked up as a name only after that. The range test
  // below applies to both, so a palette name for a colour below the road colours is refused too.
  if (!ParseNumber(word, colour)) {
    auto named = palette.names.find(word);
    if (named == palette.names.end()) return reader.Fail("unknown colour '" + word + "'");
    *colour = named->second;
  }
  if (*colour < kFirstRoadColour || *colour > 255) {
    return reader.Fail("colour " + word + " is not a road colour 48..255");
  }
  return true;
}

// Positions may lie outside the picture (a shadow reaching in from the
// block beside it), so numbers may be negative.
bool ParseNumbers(SourceReader& reader, const std::vector<std::string>& words, size_t first,
                  std::vector<int>* numbers) {
  for (size_t w = first; w < words.size(); ++w) {
    // The sign is taken off before parsing and put back afterwards: "-4" is parsed as 4 and stored
    // as -4. A lone "-" is passed on as it stands.
    bool negative = words[w].size() > 1 && words[w][0] == '-';
    int number = 0;
    if (!ParseNumber(negative ? words[w].substr(1) : words[w], &number)) {
      return reader.Fail("'" + words[w] + "' is not a number");
    }
    // Numbers are appended, so whatever the caller's vector already holds stays in front.
    numbers->push_back(negative ? -number : number);
  }
  return true;
}

bool ParseColours(SheetReader& in, SourceReader& reader, const std::vector<std::string>& words,
                  size_t first, std::vector<int>* colours) {
  for (size_t w = first; w < words.size(); ++w) {
    int colour = 0;
    if (!ParseColour(reader, in.palette, words[w], &colour)) return false;
    colours->push_back(colour);
  }
  return true;
}

bool ReadGridLines(SourceReader& reader, const Legend& legend, int width, int height,
                   std::vector<int>* picture) {
  // The reader still stands on the step's own line, and the grid starts on the next one. ReadStep
  // doesn't advance after a grid, so ReadPixelGrid has to leave the reader behind it.
  reader.Next();
  return ReadPixelGrid(reader, legend, width, height, picture);
}

// Carries out the step the reader stands on and leaves the reader on the line after it. Legend,
// grid, stamp and pattern return early because their readers consume several lines; the other
// steps share the Next at the end. Word counts are part of the conditions, so a known step with
// the wrong number of words ends up as an unknown step.
bool ReadStep(SheetReader& in, SourceReader& reader, BlockCanvas* canvas) {
  // Set before anything is drawn, so that the pixels this step changes are charged to its line.
  canvas->currentLine = reader.LineNumber();
  std::vector<std::string> words = reader.Words();
  const std::string& step = words[0];
  std::vector<int> numbers;
  if (step == "legend") {
    return ReadLegend(reader, in.palette.names, &in.legend);
  }
  if (step == "grid" && words.size() == 1) {
    std::vector<int> picture;
    if (!ReadGridLines(reader, in.legend, canvas->width, canvas->height, &picture)) return false;
    StampPicture(canvas, picture, 0, 0, canvas->width, canvas->height);
    return true;
  }
  if ((step == "stamp" && words.size() == 5) || (step == "pattern" && words.size() == 3)) {
    if (!ParseNumbers(reader, words, 1, &numbers)) return false;
    // Width and height are the last two numbers in both forms: stamp has them after X and Y,
    // pattern has nothing else. Sizes below 1 are refused also because PatternRegion divides by
    // them.
    int width = numbers[numbers.size() - 2];
    int height = numbers[numbers.size() - 1];
    if (width < 1 || height < 1 || width > canvas->width || height > canvas->height) {
      return reader.Fail("a " + step + " of " + std::to_string(width) + " x " +
                         std::to_string(height) + " does not fit the picture");
    }
    std::vector<int> picture;
    if (!ReadGridLines(reader, in.legend, width, height, &picture)) return false;
    if (step == "stamp") {
      // The position isn't checked: a stamp may hang over any edge, and StampPicture drops what
      // falls outside.
      StampPicture(canvas, picture, numbers[0], numbers[1], width, height);
    } else {
      PatternRegion(canvas, picture, width, height);
    }
    return true;
  }
  if (step == "region" && words.size() == 2 && words[1] == "all") {
    SetRegion(canvas, 0, 0, canvas->width, canvas->height);
  } else if (step == "region" && words.size() == 5) {
    if (!ParseNumbers(reader, words, 1, &numbers)) return false;
    SetRegion(canvas, numbers[0], numbers[1], numbers[2], numbers[3]);
  } else if (step == "fill" && words.size() == 2) {
    int colour = 0;
    if (!ParseColour(reader, in.palette, words[1], &colour)) return false;
    FillRegion(canvas, colour);
  } else if (step == "speckle" && words.size() == 4) {
    int colour = 0;
    // The colour may be a name, so only the words before it are parsed as numbers. From "speckle 7
    // 30 asphalt.3" numbers becomes 7 and 30.
    if (!ParseNumbers(reader, {words[0], words[1], words[2]}, 1, &numbers) ||
        !ParseColour(reader, in.palette, words[3], &colour)) {
      return false;
    }
    SpeckleRegion(canvas, static_cast<uint32_t>(numbers[0]), numbers[1], colour);
  } else if (step == "noise" && words.size() >= 3) {
    int seed = 0;
    if (!ParseNumber(words[1], &seed)) return reader.Fail("noise needs a seed");
    std::vector<int> colours;
    if (!ParseColours(in, reader, words, 2, &colours)) return false;
    NoiseRegion(canvas, static_cast<uint32_t>(seed), colours);
  } else if (step == "ball" && words.size() >= 7) {
    std::vector<int> colours;
    // Words 1 to 5 are the numbers CX CY R SEED GRAIN and the colours start at word 6. The demand
    // for at least seven words guarantees one colour.
    if (!ParseNumbers(reader, {words.begin(), words.begin() + 6}, 1, &numbers) ||
        !ParseColours(in, reader, words, 6, &colours)) {
      return false;
    }
    DrawBall(canvas, numbers[0], numbers[1], numbers[2], static_cast<uint32_t>(numbers[3]),
             numbers[4], colours);
  } else if (step == "disc" && words.size() == 5) {
    std::vector<int> colours;
    if (!ParseNumbers(reader, {words.begin(), words.begin() + 4}, 1, &numbers) ||
        !ParseColours(in, reader, words, 4, &colours)) {
      return false;
    }
    FillDisc(canvas, numbers[0], numbers[1], numbers[2], colours[0]);
  } else if ((step == "remap" && words.size() >= 3 && words.size() % 2 == 1) ||
             (step == "shadow" && words.size() >= 6 && words.size() % 2 == 0)) {
    size_t first = step == "remap" ? 1 : 4;
    if (step == "shadow" &&
        !ParseNumbers(reader, {words.begin(), words.begin() + 4}, 1, &numbers)) {
      return false;
    }
    std::vector<int> from, to;
    for (size_t w = first; w < words.size(); w += 2) {
      int a = 0, b = 0;
      if (!ParseColour(reader, in.palette, words[w], &a) ||
          !ParseColour(reader, in.palette, words[w + 1], &b)) {
        return false;
      }
      from.push_back(a);
      to.push_back(b);
    }
    if (step == "remap") {
      RemapRegion(canvas, from, to);
    } else {
      RemapDisc(canvas, numbers[0], numbers[1], numbers[2], from, to);
    }
  } else if (step == "flip" && words.size() == 2 && (words[1] == "x" || words[1] == "y")) {
    FlipCanvas(canvas, words[1] == "x");
  } else if (step == "copy" && words.size() == 2 && canvas->width == kBlockSize &&
             canvas->height == kBlockSize) {
    int block = 0;
    // The upper limit is tested before the number is used as an index into defined.
    if (!ParseNumber(words[1], &block) || block >= kBlockCount || !in.sheet->defined[block]) {
      return reader.Fail("copy needs a block drawn before, not '" + words[1] + "'");
    }
    const auto& source = in.sheet->pixels[block];
    // This replaces everything drawn so far and ignores the region. All pixels then belong to the
    // copy's line, so a colour forbidden in the new role is reported there and not at the block
    // copied from.
    canvas->pixels.assign(source.begin(), source.end());
    canvas->lines.assign(canvas->pixels.size(), canvas->currentLine);
  } else {
    return reader.Fail("unknown step '" + reader.Line() + "'");
  }
  reader.Next();
  return true;
}

// A colour the block's role forbids is reported at the step that drew it.
bool CheckBlockColours(SourceReader& reader, const std::vector<int>& lines, int block,
                       BlockRole role, const std::string& roleName,
                       const std::array<uint8_t, kBlockSize * kBlockSize>& pixels) {
  for (int i = 0; i < kBlockSize * kBlockSize; ++i) {
    if (!RoleAllowsColour(role, pixels[i])) {
      // The check stops at the first bad pixel. The index is turned back into a position: 35 is
      // reported as 3,2.
      return reader.FailAt(lines[i], "block " + std::to_string(block) + " (" + roleName +
                                         ") uses colour " + std::to_string(pixels[i]) + " (" +
                                         ColourClassName(ClassOfColour(pixels[i])) + ") at " +
                                         std::to_string(i % kBlockSize) + "," +
                                         std::to_string(i / kBlockSize));
    }
  }
  return true;
}

// Cuts the canvas into its blocks and checks each one.
bool StoreBlocks(SheetReader& in, SourceReader& reader, int line, const BlockCanvas& canvas,
                 const std::vector<int>& blocks, const std::vector<std::string>& roles) {
  int across = canvas.width / kBlockSize;
  for (size_t i = 0; i < blocks.size(); ++i) {
    // Blocks are numbered row by row: in a picture 3 blocks wide, the block with index 4 starts at
    // pixel 16,16.
    int bx = static_cast<int>(i) % across * kBlockSize;
    int by = static_cast<int>(i) / across * kBlockSize;
    BlockRole role;
    // The result needs no check, because ReadDrawing and ReadPictureHeader have already parsed
    // every role that can stand here.
    ParseBlockRole(roles[i], &role);
    auto& pixels = in.sheet->pixels[blocks[i]];
    // The line of the drawing itself stands in where no step left a line number, which the canvas
    // marks with 0.
    std::vector<int> lines(kBlockSize * kBlockSize, line);
    for (int y = 0; y < kBlockSize; ++y) {
      for (int x = 0; x < kBlockSize; ++x) {
        size_t at = static_cast<size_t>(by + y) * canvas.width + bx + x;
        int value = canvas.pixels[at];
        if (canvas.lines[at] > 0) lines[y * kBlockSize + x] = canvas.lines[at];
        // An undrawn pixel has to be caught before the cast to uint8_t, which could turn the
        // marker into an ordinary colour.
        if (value == kClearPixel) {
          return reader.FailAt(line, "pixel " + std::to_string(x) + "," + std::to_string(y) +
                                         " of block " + std::to_string(blocks[i]) +
                                         " is never drawn");
        }
        pixels[y * kBlockSize + x] = static_cast<uint8_t>(value);
      }
    }
    if (!CheckBlockColours(reader, lines, blocks[i], role, roles[i], pixels)) return false;
    in.sheet->role[blocks[i]] = role;
    // Set only after every pixel has passed. Pixels are written straight into the sheet, so after
    // a failure the block may be partly filled but doesn't count as drawn.
    in.sheet->defined[blocks[i]] = true;
  }
  return true;
}

// Checks the numbers but doesn't mark them; StoreBlocks does that once the drawing is complete.
// Repeats within one picture therefore need their own search: in "5 6 5" the third entry is found
// among the two before it. The range test comes first because defined is indexed with the number.
bool ClaimBlocks(SheetReader& in, SourceReader& reader, const std::vector<int>& blocks) {
  for (size_t i = 0; i < blocks.size(); ++i) {
    if (blocks[i] < 0 || blocks[i] >= kBlockCount) {
      return reader.Fail("block " + std::to_string(blocks[i]) + " is not 0..223");
    }
    const auto earlier = blocks.begin() + static_cast<std::ptrdiff_t>(i);
    if (in.sheet->defined[blocks[i]] || std::find(blocks.begin(), earlier, blocks[i]) != earlier) {
      return reader.Fail("block " + std::to_string(blocks[i]) + " is defined twice");
    }
  }
  return true;
}

// The header lines of a picture: blocks, under, roles.
bool ReadPictureHeader(SheetReader& in, SourceReader& reader, int count, BlockCanvas* canvas,
                       std::vector<int>* blocks, std::vector<std::string>* roles) {
  // The header lines may come in any order, and the first line that is none of them is left for
  // ReadStep. Several blocks lines add up, while a later roles line replaces the earlier one.
  for (; !reader.AtEnd(); reader.Next()) {
    std::vector<std::string> words = reader.Words();
    std::vector<int> numbers;
    if (words[0] == "blocks") {
      if (!ParseNumbers(reader, words, 1, blocks)) return false;
    } else if (words[0] == "under") {
      // Colours taken from the blocks underneath are charged to this line until a step draws over
      // them.
      canvas->currentLine = reader.LineNumber();
      if (!ParseNumbers(reader, words, 1, &numbers)) return false;
      if (static_cast<int>(numbers.size()) != count) {
        return reader.Fail("under needs " + std::to_string(count) + " blocks");
      }
      int across = canvas->width / kBlockSize;
      for (int i = 0; i < count; ++i) {
        // The list must match the picture's size and name only finished blocks. A block of this
        // same picture can't be used, since it isn't marked as defined yet.
        if (numbers[i] < 0 || numbers[i] >= kBlockCount || !in.sheet->defined[numbers[i]]) {
          return reader.Fail("under needs blocks drawn before");
        }
        // The sheet keeps bytes, while StampPicture takes ints, hence the copy.
        std::vector<int> block(in.sheet->pixels[numbers[i]].begin(),
                               in.sheet->pixels[numbers[i]].end());
        StampPicture(canvas, block, i % across * kBlockSize, i / across * kBlockSize, kBlockSize,
                     kBlockSize);
      }
    } else if (words[0] == "roles") {
      roles->assign(words.begin() + 1, words.end());
      BlockRole role;
      for (const std::string& word : *roles) {
        if (!ParseBlockRole(word, &role)) return reader.Fail("unknown role '" + word + "'");
      }
    } else {
      break;
    }
  }
  // The roles start out with one entry per block from the picture line, so leaving out the roles
  // line is fine; leaving out the blocks line is not.
  if (static_cast<int>(blocks->size()) != count || static_cast<int>(roles->size()) != count) {
    return reader.Fail("a picture needs " + std::to_string(count) + " blocks and roles");
  }
  return ClaimBlocks(in, reader, *blocks);
}

// Reads one drawing from its opening line to its end. A block is handled as a picture of 1 x 1
// without header lines, so both share the steps and StoreBlocks. Nothing reaches the sheet before
// "end" has been found, which is why a drawing can't copy itself.
bool ReadDrawing(SheetReader& in, SourceReader& reader) {
  std::vector<std::string> words = reader.Words();
  int line = reader.LineNumber();
  bool single = words[0] == "block";
  int across = 1, down = 1, block = 0;
  BlockRole role;
  // The limits of 20 by 12 blocks keep the canvas at 320 x 192 pixels or less.
  if (single
          ? (words.size() != 3 || !ParseNumber(words[1], &block))
          : (words.size() != 4 || !ParseNumber(words[1], &across) ||
             !ParseNumber(words[2], &down) || across < 1 || down < 1 || across > 20 || down > 12)) {
    return reader.Fail(single ? "expected 'block N ROLE'" : "expected 'picture W H ROLE'");
  }
  if (!ParseBlockRole(words.back(), &role))
    return reader.Fail("unknown role '" + words.back() + "'");
  BlockCanvas canvas;
  StartCanvas(&canvas, across * kBlockSize, down * kBlockSize);
  std::vector<int> blocks;
  std::vector<std::string> roles(static_cast<size_t>(across * down), words.back());
  if (single) {
    blocks.push_back(block);
    // The number is claimed while the reader still stands on the block line, before any step is
    // read.
    if (!ClaimBlocks(in, reader, blocks)) return false;
    reader.Next();
  } else {
    reader.Next();
    if (!ReadPictureHeader(in, reader, across * down, &canvas, &blocks, &roles)) return false;
  }
  while (!reader.AtEnd() && reader.Line() != "end") {
    if (!ReadStep(in, reader, &canvas)) return false;
  }
  // The opening line is reported, since the end of the file wouldn't show which drawing was left
  // open.
  if (reader.AtEnd()) return reader.FailAt(line, "drawing without 'end'");
  reader.Next();
  return StoreBlocks(in, reader, line, canvas, blocks, roles);
}

// A legend may stand between drawings as well as among their steps, and either way it goes into
// the same in.legend for what follows. The first error ends the file.
bool ReadBlockFile(SheetReader& in, const std::string& path) {
  SourceText text;
  if (!ReadSourceText(path, &text)) return false;
  SourceReader reader(text);
  while (!reader.AtEnd()) {
    const std::string first = reader.Words()[0];
    if (first == "legend") {
      if (!ReadLegend(reader, in.palette.names, &in.legend)) return false;
    } else if (first == "block" || first == "picture") {
      if (!ReadDrawing(in, reader)) return false;
    } else {
      return reader.Fail("expected 'legend', 'block' or 'picture'");
    }
  }
  return true;
}

// readdir gives no particular order, so the names are sorted: copy and under depend on which
// blocks were drawn earlier. A directory that can't be opened yields an empty list, which
// ReadBlockSheet reports.
std::vector<std::string> SourceFiles(const std::string& directory) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(directory.c_str())) {
    while (dirent* entry = readdir(dir)) {
      std::string name = entry->d_name;
      // The length test must come first: for a name shorter than 4 characters the subtraction
      // would wrap and compare would throw. It also skips a file named just ".txt".
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0) names.push_back(name);
    }
    closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// An arrow is the plain road with the arrow drawn over it in the colour the
// collision scan reads as that arrow.
bool CheckArrow(const BlockSheet& sheet, const std::string& directory, int block, ColourUse arrow) {
  int arrowPixels = 0;
  for (int i = 0; i < kBlockSize * kBlockSize; ++i) {
    int pixel = sheet.pixels[block][i];
    if (ClassOfColour(pixel) == arrow) {
      ++arrowPixels;
    } else if (pixel != sheet.pixels[kPlainRoad][i]) {
      std::fprintf(stderr, "%s: block %d differs from block %d at %d,%d outside its arrow\n",
                   directory.c_str(), block, kPlainRoad, i % kBlockSize, i / kBlockSize);
      return false;
    }
  }
  // The loop above also accepts an exact copy of the plain road, so a minimum number of arrow
  // pixels is required.
  if (arrowPixels < 16) {
    std::fprintf(stderr, "%s: block %d has no arrow in the %s colour\n", directory.c_str(), block,
                 ColourClassName(arrow));
    return false;
  }
  return true;
}

bool CheckSheet(const BlockSheet& sheet, const std::string& directory) {
  for (int block = 0; block < kBlockCount; ++block) {
    // Checked for all blocks before CheckArrow compares pixels, so that it never works on a block
    // nobody drew.
    if (!sheet.defined[block]) {
      std::fprintf(stderr, "%s: block %d is never drawn\n", directory.c_str(), block);
      return false;
    }
    bool arrow = block == kArrowRightBlock || block == kArrowLeftBlock;
    bool arrowRole =
        sheet.role[block] == BlockRole::ArrowRight || sheet.role[block] == BlockRole::ArrowLeft;
    // This works both ways: an arrow role on any other block is refused, and so is an arrow block
    // with another role.
    if (arrow != arrowRole) {
      std::fprintf(stderr, "%s: only blocks %d and %d are arrows, and they must be (block %d)\n",
                   directory.c_str(), kArrowRightBlock, kArrowLeftBlock, block);
      return false;
    }
  }
  // The loop doesn't tell right from left, so two swapped arrow roles would get through it; they
  // are caught here.
  if (sheet.role[kPlainRoad] != BlockRole::Ground ||
      sheet.role[kArrowRightBlock] != BlockRole::ArrowRight ||
      sheet.role[kArrowLeftBlock] != BlockRole::ArrowLeft) {
    std::fprintf(stderr, "%s: block %d is ground, %d arrow-right, %d arrow-left\n",
                 directory.c_str(), kPlainRoad, kArrowRightBlock, kArrowLeftBlock);
    return false;
  }
  return CheckArrow(sheet, directory, kArrowRightBlock, ColourUse::ArrowRight) &&
         CheckArrow(sheet, directory, kArrowLeftBlock, ColourUse::ArrowLeft);
}

}  // namespace

bool ReadBlockSheet(const std::string& directory, const RoadPalette& palette, BlockSheet* sheet) {
  SheetReader in{palette, sheet, {}};
  std::vector<std::string> files = SourceFiles(directory);
  if (files.empty()) {
    std::fprintf(stderr, "%s: no block sources\n", directory.c_str());
    return false;
  }
  for (const std::string& name : files) {
    // Each file has to define its own grid characters; without this a file's meaning would depend
    // on the files before it in name order.
    in.legend.clear();
    if (!ReadBlockFile(in, directory + "/" + name)) return false;
  }
  // The sheet can be judged only after the last file, because the blocks may be spread over all of
  // them.
  return CheckSheet(*sheet, directory);
}
