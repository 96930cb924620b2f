// Reading back the PNG files png_writer writes: 8-bit RGB, unfiltered rows,
// no interlacing. Any other PNG is refused rather than half read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PngPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // three bytes a pixel, top line first
};

bool ReadPng(const std::string& path, PngPicture& picture);
