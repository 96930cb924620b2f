// zepo_windows_icon OUT.ico PNG...: the desktop icons packed into one Windows
// icon file, each size kept as the PNG it is (Windows reads PNG entries).
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr size_t kPngWidthOffset = 16;  // in the IHDR chunk, after signature, length and type
constexpr size_t kPngHeaderSize = 24;
constexpr uint16_t kIconType = 1;
constexpr uint32_t kDirectorySize = 6;
constexpr uint32_t kEntrySize = 16;
constexpr uint16_t kColourPlanes = 1;
constexpr uint16_t kBitsPerPixel = 32;
constexpr uint32_t kLargestSize = 256;  // written as 0 in an entry

struct Image {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> png;
};

uint32_t BigEndian(const std::vector<uint8_t>& bytes, size_t at) {
  return static_cast<uint32_t>(bytes[at]) << 24 | static_cast<uint32_t>(bytes[at + 1]) << 16 |
         static_cast<uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
}

void Put16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

bool ReadImage(const char* path, Image& image) {
  std::ifstream in(path, std::ios::binary);
  image.png.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (image.png.size() < kPngHeaderSize) return false;
  image.width = BigEndian(image.png, kPngWidthOffset);
  image.height = BigEndian(image.png, kPngWidthOffset + 4);
  return image.width >= 1 && image.width <= kLargestSize && image.height >= 1 &&
         image.height <= kLargestSize;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: zepo_windows_icon OUT.ico PNG...\n");
    return 2;
  }
  std::vector<Image> images(static_cast<size_t>(argc - 2));
  for (int i = 2; i < argc; ++i) {
    if (!ReadImage(argv[i], images[static_cast<size_t>(i - 2)])) {
      std::fprintf(stderr, "zepo_windows_icon: %s is not an icon-sized PNG\n", argv[i]);
      return 1;
    }
  }
  std::vector<uint8_t> icon;
  Put16(icon, 0);
  Put16(icon, kIconType);
  Put16(icon, static_cast<uint32_t>(images.size()));
  uint32_t offset = kDirectorySize + kEntrySize * static_cast<uint32_t>(images.size());
  for (const Image& image : images) {
    icon.push_back(static_cast<uint8_t>(image.width % kLargestSize));
    icon.push_back(static_cast<uint8_t>(image.height % kLargestSize));
    icon.push_back(0);  // no palette
    icon.push_back(0);
    Put16(icon, kColourPlanes);
    Put16(icon, kBitsPerPixel);
    Put32(icon, static_cast<uint32_t>(image.png.size()));
    Put32(icon, offset);
    offset += static_cast<uint32_t>(image.png.size());
  }
  for (const Image& image : images) icon.insert(icon.end(), image.png.begin(), image.png.end());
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
