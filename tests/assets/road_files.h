// The road's data files as the build wrote them, and what their colours mean
// to the ride.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/file_bytes.h"

namespace road_files {

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
  return testing_files::ReadFileBytes(path);
}

inline std::string DataPath(const std::string& name) {
  return std::string(ZEPO_BUILD_DIR) + "/DATA/" + name;
}

constexpr int kColumns = 20;
constexpr int kRows = 1176;
constexpr int kHeader = 17;

inline bool IsCrashColour(int colour) {
  return colour < 8 || (colour >= 71 && colour <= 104) || (colour >= 112 && colour <= 187);
}
inline bool IsRoughColour(int colour) { return colour >= 105 && colour <= 111; }

// Pixel (x, y) of block b in the 320 x 200 block picture.
inline int BlockPixel(const std::vector<uint8_t>& picture, int block, int x, int y) {
  return picture[(block / 20 * 16 + y) * 320 + block % 20 * 16 + x];
}

}  // namespace road_files
