/*
 * Packs the pictures into the sheet and its table of records, and holds the space they take
 * against a written plan. BuildSpriteFiles appends the pixel box of each sheet sprite in number
 * order, and the sheet's length before that becomes the offset in the sprite's record. The plan is
 * read by ReadSheetBudget, enforced by CheckSheetBudget and printed by WriteSheetBudget. The last
 * two measure with GroupBytes, which counts the same boxes that the layout stores.
 */
#include "sprite_sheet.h"

#include <cstdio>
#include <sstream>

namespace {

size_t GroupBytes(const SpritePictures& pictures, const BudgetLine& group) {
  size_t bytes = 0;
  for (int number = group.first; number <= group.last; ++number) {
    PixelBox box = FindPixelBox(pictures[number]);
    // The whole box counts, clear pixels included, since the sheet stores a byte for each of them.
    bytes += static_cast<size_t>(box.width) * box.height;
  }
  return bytes;
}

// Expects values that already fit: the casts would silently cut larger ones, so BuildSpriteFiles
// tests them first.
void PutRecord(std::vector<uint8_t>* info, int number, size_t offset, const PixelBox& box,
               const SpritePicture& picture) {
  uint8_t* record = info->data() + 8 * number;
  // The offset is stored low byte first: 1000 is 0x03E8 and becomes E8, 03. Two bytes suffice
  // because the sheet is limited to 47586 bytes.
  record[0] = static_cast<uint8_t>(offset & 0xFF);
  record[1] = static_cast<uint8_t>(offset >> 8);
  record[2] = static_cast<uint8_t>(box.left);
  record[3] = static_cast<uint8_t>(box.top);
  record[4] = static_cast<uint8_t>(box.width);
  record[5] = static_cast<uint8_t>(box.height);
  // The margins make the frame size recoverable: left 6, width 21 and right margin 17 add up to a
  // frame 44 wide.
  record[6] = static_cast<uint8_t>(picture.frameWidth - box.left - box.width);
  record[7] = static_cast<uint8_t>(picture.frameHeight - box.top - box.height);
}

}  // namespace

bool BuildSpriteFiles(const SpritePictures& pictures, SpriteFiles* files) {
  files->sheet.clear();
  files->info.assign(kInfoBytes, 0);
  for (int number = 0; number < kSpriteNumbers; ++number) {
    const SpritePicture& picture = pictures[number];
    PixelBox box = FindPixelBox(picture);
    int rightMargin = picture.frameWidth - box.left - box.width;
    int bottomMargin = picture.frameHeight - box.top - box.height;
    // A value of 300 would be stored as 44, so an oversized frame is refused before its record is
    // written.
    if (box.left > 255 || box.top > 255 || box.width > 255 || box.height > 255 ||
        rightMargin > 255 || bottomMargin > 255) {
      return FailPicture(picture, "sprite " + std::to_string(number) +
                                      ": its frame does not fit the byte fields of its record");
    }
    // Sprites below the first sheet sprite still get a record, but with offset 0 and no bytes in
    // the sheet.
    size_t offset = number < kFirstSheetSprite ? 0 : files->sheet.size();
    PutRecord(&files->info, number, offset, box, picture);
    if (number < kFirstSheetSprite) continue;
    for (int x = box.left; x < box.left + box.width; ++x) {
      for (int y = box.top; y < box.top + box.height; ++y) files->sheet.push_back(picture.At(x, y));
    }
    if (files->sheet.size() > kSheetBytes) {
      return FailPicture(picture, "the sheet is full: sprite " + std::to_string(number) +
                                      " ends at byte " + std::to_string(files->sheet.size()) +
                                      " of 47586");
    }
  }
  // The file is the whole sheet the game reads: zeros after the last sprite.
  files->sheet.resize(kSheetBytes, 0);
  return true;
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  bool written =
      file != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // The file is closed even after a short write. The result of closing counts too, because
  // buffered bytes may fail to reach the disk only then.
  if (file != nullptr) written = std::fclose(file) == 0 && written;
  if (!written) std::fprintf(stderr, "%s: cannot write\n", path.c_str());
  return written;
}

// Appends to budget->lines without clearing them, so it expects an empty budget.
bool ReadSheetBudget(const std::string& path, SheetBudget* budget) {
  SourceText text;
  if (!ReadSourceText(path, &text)) return false;
  SourceReader reader(text);
  budget->path = path;
  int next = kFirstSheetSprite;
  size_t total = 0;
  while (!reader.AtEnd()) {
    std::vector<std::string> words = reader.Words();
    BudgetLine line;
    if (words.size() < 5 || words[0] != "budget" || !ParseNumber(words[1], &line.first) ||
        !ParseNumber(words[2], &line.last) || !ParseNumber(words[3], &line.bytes)) {
      return reader.Fail("expected 'budget FIRST LAST BYTES what'");
    }
    // Each group must begin right after the one before, so no sprite is planned twice or passed
    // over.
    if (line.first != next || line.last < line.first || line.last >= kSpriteNumbers) {
      return reader.Fail("the next group starts at sprite " + std::to_string(next));
    }
    // The description is taken from the line itself rather than from the split words, which keeps
    // the spacing inside it. The four words before it are skipped.
    std::istringstream rest(reader.Line());
    std::string skipped;
    for (int word = 0; word < 4; ++word) rest >> skipped;
    std::getline(rest >> std::ws, line.what);
    line.line = reader.LineNumber();
    total += static_cast<size_t>(line.bytes);
    if (total > kSheetBytes) return reader.Fail("the plan spends more than the 47586 bytes");
    budget->lines.push_back(line);
    next = line.last + 1;
    reader.Next();
  }
  // An empty plan fails here as well, since next is then still the first sheet sprite.
  if (next != kSpriteNumbers) return reader.Fail("the plan stops before sprite 213");
  return true;
}

bool CheckSheetBudget(const SpritePictures& pictures, const SheetBudget& budget) {
  for (const BudgetLine& group : budget.lines) {
    size_t bytes = GroupBytes(pictures, group);
    if (bytes > static_cast<size_t>(group.bytes)) {
      std::fprintf(stderr, "%s:%d: sprites %d..%d take %zu bytes, %d are planned\n",
                   budget.path.c_str(), group.line, group.first, group.last, bytes, group.bytes);
      return false;
    }
  }
  return true;
}

bool WriteSheetBudget(const SpritePictures& pictures, const SheetBudget& budget,
                      const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) {
    std::fprintf(stderr, "%s: cannot write\n", path.c_str());
    return false;
  }
  std::fprintf(file, "# DIE_ZEPO.SPR as built: bytes taken and planned per group.\n");
  size_t total = 0;
  for (const BudgetLine& group : budget.lines) {
    size_t bytes = GroupBytes(pictures, group);
    total += bytes;
    std::fprintf(file, "%3d-%3d  %6zu of %6d  %s\n", group.first, group.last, bytes, group.bytes,
                 group.what.c_str());
  }
  // The subtraction is unsigned, so the total must not exceed the sheet. Pictures that passed
  // CheckSheetBudget meet this, as the plan itself stays within the sheet.
  std::fprintf(file, "         %6zu in all, %zu bytes of the sheet to spare\n", total,
               kSheetBytes - total);
  return std::fclose(file) == 0;
}
