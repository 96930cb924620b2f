#include "sprite_sheet.h"

#include <cstdio>

namespace {

struct SheetGroup {
  int first, last;
  const char* what;
};

const SheetGroup kSheetGroups[] = {
    {152, 159, "crossing ball, eight turns"},
    {160, 167, "paper in flight, eight turns"},
    {168, 183, "roadside figures, four sets of four"},
    {184, 184, "crash picture"},
    {185, 192, "crash animation, eight frames"},
    {193, 193, "title picture"},
    {194, 210, "title animation, seventeen frames"},
    {211, 211, "cover over a delivered arrow"},
    {212, 213, "paper lying at its target"},
};

void PutRecord(std::vector<uint8_t>* info, int number, size_t offset, const PixelBox& box,
               const SpritePicture& picture) {
  uint8_t* record = info->data() + 8 * number;
  record[0] = static_cast<uint8_t>(offset & 0xFF);
  record[1] = static_cast<uint8_t>(offset >> 8);
  record[2] = static_cast<uint8_t>(box.left);
  record[3] = static_cast<uint8_t>(box.top);
  record[4] = static_cast<uint8_t>(box.width);
  record[5] = static_cast<uint8_t>(box.height);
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
    if (box.left > 255 || box.top > 255 || box.width > 255 || box.height > 255 ||
        rightMargin > 255 || bottomMargin > 255) {
      return FailPicture(picture, "sprite " + std::to_string(number) +
                                      ": its frame does not fit the byte fields of its record");
    }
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
  return true;
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  bool written = file != nullptr && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  if (file != nullptr) written = std::fclose(file) == 0 && written;
  if (!written) std::fprintf(stderr, "%s: cannot write\n", path.c_str());
  return written;
}

bool WriteSheetBudget(const SpritePictures& pictures, const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) {
    std::fprintf(stderr, "%s: cannot write\n", path.c_str());
    return false;
  }
  std::fprintf(file, "# How DIE_ZEPO.SPR spends its 47586 bytes (written by zepo_assets).\n");
  size_t total = 0;
  for (const SheetGroup& group : kSheetGroups) {
    size_t bytes = 0;
    for (int number = group.first; number <= group.last; ++number) {
      PixelBox box = FindPixelBox(pictures[number]);
      bytes += static_cast<size_t>(box.width) * box.height;
    }
    total += bytes;
    std::fprintf(file, "%3d-%3d  %6zu  %s\n", group.first, group.last, bytes, group.what);
  }
  std::fprintf(file, "         %6zu  in all, %zu bytes to spare\n", total, kSheetBytes - total);
  return std::fclose(file) == 0;
}
