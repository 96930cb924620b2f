// The pictures the headless host must draw, kept in tests/e2e/pictures/ and
// compared pixel by pixel. After a change of the art or the level,
// ZEPO_UPDATE_PICTURES=1 writes the new pictures there instead: each is then
// looked at before it is committed.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/png_file.h"

namespace e2e {

inline std::filesystem::path ReferencePicture(const std::string& name) {
  return std::filesystem::path(ZEPO_SOURCE_DIR) / "tests" / "e2e" / "pictures" / name;
}

// "" when the pictures are alike, else where they first differ.
inline std::string PictureDifference(const testing_png::RgbPicture& got,
                                     const testing_png::RgbPicture& want) {
  if (got.rgb.empty()) return "the picture cannot be read";
  if (want.rgb.empty()) return "there is no reference picture";
  if (got.width != want.width || got.height != want.height) {
    return std::to_string(got.width) + " x " + std::to_string(got.height) + " pixels, not " +
           std::to_string(want.width) + " x " + std::to_string(want.height);
  }
  long long differing = 0;
  int firstX = -1, firstY = -1;
  for (int y = 0; y < got.height; ++y) {
    for (int x = 0; x < got.width; ++x) {
      const uint8_t* a = got.At(x, y);
      const uint8_t* b = want.At(x, y);
      if (a[0] == b[0] && a[1] == b[1] && a[2] == b[2]) continue;
      if (differing++ == 0) firstX = x, firstY = y;
    }
  }
  if (differing == 0) return "";
  char colours[64];
  const uint8_t* a = got.At(firstX, firstY);
  const uint8_t* b = want.At(firstX, firstY);
  std::snprintf(colours, sizeof colours, "#%02x%02x%02x instead of #%02x%02x%02x", a[0], a[1], a[2],
                b[0], b[1], b[2]);
  return std::to_string(differing) + " pixels differ, the first at " + std::to_string(firstX) +
         "," + std::to_string(firstY) + ": " + colours;
}

inline void ExpectReferencePicture(const std::filesystem::path& shot, const std::string& name) {
  const char* update = std::getenv("ZEPO_UPDATE_PICTURES");
  if (update != nullptr && std::string(update) == "1") {
    std::filesystem::create_directories(ReferencePicture(name).parent_path());
    std::filesystem::copy_file(shot, ReferencePicture(name),
                               std::filesystem::copy_options::overwrite_existing);
    return;
  }
  const std::string difference = PictureDifference(
      testing_png::ReadPng(shot.string()), testing_png::ReadPng(ReferencePicture(name).string()));
  EXPECT_EQ(difference, "") << name << " (" << shot.string() << " against "
                            << ReferencePicture(name).string() << ")";
}

}  // namespace e2e
