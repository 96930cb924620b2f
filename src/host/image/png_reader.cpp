/*
 * Loads the whole file, walks its chunks to collect the size and the joined IDAT data, then
 * inflates that in one call and strips the filter byte from each row. A file that cannot be opened
 * reads as empty and fails because no header was found. After a false return the picture may
 * already hold a size or some rows.
 */
#include "host/image/png_reader.h"

#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <iterator>

namespace {

constexpr size_t kSignatureSize = 8;
constexpr size_t kChunkFrame = 12;  // length, type, CRC
constexpr int kLargestSide = 16384;
constexpr uint8_t kBitDepth = 8;
constexpr uint8_t kColourTypeRgb = 2;

uint32_t BigEndian(const std::vector<uint8_t>& bytes, size_t at) {
  return static_cast<uint32_t>(bytes[at]) << 24 | static_cast<uint32_t>(bytes[at + 1]) << 16 |
         static_cast<uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
}

}  // namespace

bool ReadPng(const std::string& path, PngPicture& picture) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
  picture = PngPicture{};
  std::vector<uint8_t> packed;
  bool plainRgb = false;
  for (size_t at = kSignatureSize; at + kChunkFrame <= png.size();) {
    const uint32_t length = BigEndian(png, at);
    // The loop condition keeps this subtraction from wrapping, and the test keeps every later read
    // of the chunk inside the file.
    if (length > png.size() - at - kChunkFrame) return false;
    const auto chunk = png.begin() + static_cast<std::ptrdiff_t>(at);
    const std::string type(chunk + 4, chunk + 8);
    const size_t data = at + 8;
    if (type == "IHDR" && length == 13) {
      // Capping at one above the limit before the cast keeps a huge value from turning negative;
      // the check after the loop then refuses it.
      picture.width = static_cast<int>(std::min<uint32_t>(BigEndian(png, data), kLargestSide + 1));
      picture.height =
          static_cast<int>(std::min<uint32_t>(BigEndian(png, data + 4), kLargestSide + 1));
      plainRgb =
          png[data + 8] == kBitDepth && png[data + 9] == kColourTypeRgb && png[data + 12] == 0;
    }
    // A PNG may split its zlib stream over several IDAT chunks, so their data is joined before
    // inflating.
    if (type == "IDAT") packed.insert(packed.end(), chunk + 8, chunk + 8 + length);
    at += kChunkFrame + length;
  }
  if (!plainRgb || picture.width <= 0 || picture.height <= 0 || picture.width > kLargestSide ||
      picture.height > kLargestSide) {
    return false;
  }
  const size_t rowBytes = static_cast<size_t>(picture.width) * 3;
  // Each row is one filter byte and then its pixels: 961 bytes for a width of 320.
  std::vector<uint8_t> rows((rowBytes + 1) * picture.height);
  // Goes in as the buffer's capacity and comes back as the bytes written, so a stream that is too
  // short is caught by the comparison below.
  uLongf size = static_cast<uLongf>(rows.size());
  if (uncompress(rows.data(), &size, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
      size != rows.size()) {
    return false;
  }
  picture.rgb.reserve(rowBytes * picture.height);
  for (int y = 0; y < picture.height; ++y) {
    const auto row = rows.begin() + static_cast<std::ptrdiff_t>(y * (rowBytes + 1));
    if (*row != 0) return false;  // a filtered row: not one of ours
    picture.rgb.insert(picture.rgb.end(), row + 1, row + 1 + static_cast<std::ptrdiff_t>(rowBytes));
  }
  return true;
}
