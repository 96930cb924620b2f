/*
 * Writes small pictures with the project's own PNG writer, reads them back and compares size and
 * bytes, then damages copies of one good file and expects the reader to refuse them, along with a
 * path that does not exist.
 */
#include "host/image/png_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "host/image/png_writer.h"
#include "support/file_bytes.h"
#include "support/test_pc.h"

namespace fs = std::filesystem;

namespace {

void WriteAll(const fs::path& path, const std::string& bytes) {
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the reader opens it.
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(PngReaderTest, WhatThePngWriterWroteReadsBackPixelForPixel) {
  const fs::path dir = testing_pc::ScratchDirectory("png-reader");
  std::vector<uint8_t> rgb(7 * 3 * 3);
  // 37 is odd, so the 63 bytes all differ modulo 256 and a swapped channel or a shifted row cannot
  // go unnoticed.
  for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<uint8_t>(i * 37);
  ASSERT_TRUE(WritePng((dir / "p.png").string(), rgb.data(), 7, 3));
  PngPicture picture;
  ASSERT_TRUE(ReadPng((dir / "p.png").string(), picture));
  EXPECT_EQ(picture.width, 7);
  EXPECT_EQ(picture.height, 3);
  EXPECT_EQ(picture.rgb, rgb);
}

TEST(PngReaderTest, DamagedFilesAreRefused) {
  const fs::path dir = testing_pc::ScratchDirectory("png-reader-damaged");
  std::vector<uint8_t> rgb(4 * 4 * 3, 200);
  ASSERT_TRUE(WritePng((dir / "good.png").string(), rgb.data(), 4, 4));
  const std::string good = testing_files::ReadWholeFile(dir / "good.png");
  std::string colourType = good;
  // Offset 25 is 8 bytes of signature, 8 of chunk length and type, then 9 for width, height and
  // bit depth.
  colourType[8 + 8 + 9] = 6;  // IHDR's colour type: RGBA
  std::string hugeLength = good;
  hugeLength[8 + 12 + 13 + 4 + 0] = '\x7F';  // IDAT's length far past the file
  std::string badData = good;
  badData[good.size() - 20] ^= 0x5A;  // inside the deflate stream
  const std::pair<const char*, std::string> cases[] = {
      {"empty", ""},
      {"signature only", good.substr(0, 8)},
      {"cut in the image data", good.substr(0, good.size() / 2)},
      {"another colour type", colourType},
      {"a chunk longer than the file", hugeLength},
      {"damaged image data", badData},
  };
  for (const auto& [name, bytes] : cases) {
    // Opening for output truncates, so nothing of a longer case before it remains.
    WriteAll(dir / "bad.png", bytes);
    PngPicture picture;
    EXPECT_FALSE(ReadPng((dir / "bad.png").string(), picture)) << name;
  }
  PngPicture missing;
  EXPECT_FALSE(ReadPng((dir / "absent.png").string(), missing));
}

}  // namespace
