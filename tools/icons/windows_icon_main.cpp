// zepo_windows_icon OUT.ico PNG...: the desktop icons packed into one Windows
// icon file. Each size is stored as a plain 32-bit bitmap, the form every
// Windows (and Wine) reads alike: rows bottom-up in blue, green, red, alpha,
// then the transparency mask, all opaque.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "host/image/png_reader.h"

namespace {

constexpr uint16_t kIconType = 1;
constexpr uint32_t kDirectorySize = 6;
constexpr uint32_t kEntrySize = 16;
constexpr uint32_t kBitmapHeaderSize = 40;
constexpr uint16_t kColourPlanes = 1;
constexpr uint16_t kBitsPerPixel = 32;
constexpr int kLargestSize = 256;  // written as 0 in an entry
constexpr uint8_t kOpaque = 0xFF;

void Put16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// The bitmap of one entry: its header (twice the height: colours and mask),
// the colour rows and the mask rows, each mask row padded to 32 bits.
std::vector<uint8_t> IconBitmap(const PngPicture& picture) {
  const uint32_t maskRowBytes = (static_cast<uint32_t>(picture.width) + 31) / 32 * 4;
  std::vector<uint8_t> bitmap;
  Put32(bitmap, kBitmapHeaderSize);
  Put32(bitmap, static_cast<uint32_t>(picture.width));
  Put32(bitmap, static_cast<uint32_t>(picture.height) * 2);
  Put16(bitmap, kColourPlanes);
  Put16(bitmap, kBitsPerPixel);
  for (int field = 0; field < 6; ++field) Put32(bitmap, 0);  // no compression, sizes, palette
  for (int y = picture.height - 1; y >= 0; --y) {
    for (int x = 0; x < picture.width; ++x) {
      const uint8_t* pixel = &picture.rgb[(static_cast<size_t>(y) * picture.width + x) * 3];
      bitmap.insert(bitmap.end(), {pixel[2], pixel[1], pixel[0], kOpaque});
    }
  }
  bitmap.insert(bitmap.end(), static_cast<size_t>(maskRowBytes) * picture.height, 0);
  return bitmap;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: zepo_windows_icon OUT.ico PNG...\n");
    return 2;
  }
  std::vector<PngPicture> pictures(static_cast<size_t>(argc - 2));
  std::vector<std::vector<uint8_t>> bitmaps;
  for (int i = 2; i < argc; ++i) {
    PngPicture& picture = pictures[static_cast<size_t>(i - 2)];
    if (!ReadPng(argv[i], picture) || picture.width > kLargestSize ||
        picture.height > kLargestSize) {
      std::fprintf(stderr, "zepo_windows_icon: %s is not an icon-sized PNG\n", argv[i]);
      return 1;
    }
    bitmaps.push_back(IconBitmap(picture));
  }
  std::vector<uint8_t> icon;
  Put16(icon, 0);
  Put16(icon, kIconType);
  Put16(icon, static_cast<uint32_t>(pictures.size()));
  uint32_t offset = kDirectorySize + kEntrySize * static_cast<uint32_t>(pictures.size());
  for (size_t i = 0; i < pictures.size(); ++i) {
    icon.push_back(static_cast<uint8_t>(pictures[i].width % kLargestSize));
    icon.push_back(static_cast<uint8_t>(pictures[i].height % kLargestSize));
    icon.push_back(0);  // no palette
    icon.push_back(0);
    Put16(icon, kColourPlanes);
    Put16(icon, kBitsPerPixel);
    Put32(icon, static_cast<uint32_t>(bitmaps[i].size()));
    Put32(icon, offset);
    offset += static_cast<uint32_t>(bitmaps[i].size());
  }
  for (const std::vector<uint8_t>& bitmap : bitmaps)
    icon.insert(icon.end(), bitmap.begin(), bitmap.end());
  const std::string temporary = std::string(argv[1]) + ".part";
  std::ofstream out(temporary, std::ios::binary);
  out.write(reinterpret_cast<const char*>(icon.data()), static_cast<std::streamsize>(icon.size()));
  out.close();
  if (!out || std::rename(temporary.c_str(), argv[1]) != 0) {
    std::fprintf(stderr, "zepo_windows_icon: cannot write %s\n", argv[1]);
    std::remove(temporary.c_str());
    return 1;
  }
  return 0;
}
