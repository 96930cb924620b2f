// Writing pictures as PNG files.
#pragma once

#include <cstdint>
#include <string>

// rgb: width x height pixels, three bytes each, top line first. Returns false
// (and leaves no partial file behind) when the file cannot be written.
bool WritePng(const std::string& path, const uint8_t* rgb, int width, int height);
