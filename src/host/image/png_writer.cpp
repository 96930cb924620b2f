// PNG files written with zlib alone: one IHDR, one IDAT of unfiltered rows,
// IEND. The same picture gives the same bytes on every system the program is
// built for, which lets the builds' pictures be compared file for file.
#include "host/image/png_writer.h"

#include <zlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr std::array<uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr uint8_t kBitDepth = 8;
constexpr uint8_t kColourTypeRgb = 2;
constexpr uint8_t kNoFilter = 0;

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// A chunk: length, type, data and the CRC of type and data.
void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  PutBigEndian(out, static_cast<uint32_t>(data.size()));
  const size_t typeStart = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0L, out.data() + typeStart, static_cast<uInt>(out.size() - typeStart));
  PutBigEndian(out, static_cast<uint32_t>(crc));
}

bool EncodePng(const uint8_t* rgb, int width, int height, std::vector<uint8_t>& png) {
  const size_t rowBytes = static_cast<size_t>(width) * 3;
  std::vector<uint8_t> rows;
  rows.reserve((rowBytes + 1) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    rows.push_back(kNoFilter);
    const uint8_t* row = rgb + static_cast<size_t>(y) * rowBytes;
    rows.insert(rows.end(), row, row + rowBytes);
  }
  uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
  std::vector<uint8_t> packed(packedSize);
  // A screenshot, not an archive: zlib's fastest level. The game's pictures
  // of flat colours come out hardly larger than with the defaults, in a fifth
  // of the time.
  if (compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()),
                Z_BEST_SPEED) != Z_OK) {
    return false;
  }
  packed.resize(packedSize);

  std::vector<uint8_t> header;
  PutBigEndian(header, static_cast<uint32_t>(width));
  PutBigEndian(header, static_cast<uint32_t>(height));
  // deflate, the one filter method, no interlacing
  header.insert(header.end(), {kBitDepth, kColourTypeRgb, 0, 0, 0});
  png.assign(kSignature.begin(), kSignature.end());
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", packed);
  PutChunk(png, "IEND", {});
  return true;
}

}  // namespace

bool WritePng(const std::string& path, const uint8_t* rgb, int width, int height) {
  std::vector<uint8_t> png;
  if (width <= 0 || height <= 0 || !EncodePng(rgb, width, height, png)) return false;
  const std::string temporary = path + ".part";
  FILE* file = std::fopen(temporary.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
  const bool closed = std::fclose(file) == 0;
  // filesystem's rename replaces an existing picture on every system.
  std::error_code failure;
  if (written && closed) std::filesystem::rename(temporary, path, failure);
  if (!written || !closed || failure) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}
