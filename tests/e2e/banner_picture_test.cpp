// The version banner of /v as a player sees it: the real program's picture
// of the text screen holds the banner's characters in their cells, drawn from
// the adapter's character set, with the cursor blinking on the line below.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "e2e/game_run.h"
#include "flow/version_banner.h"
#include "platform/text_mode.h"
#include "support/png_file.h"

namespace {

constexpr int kColumns = 80;
constexpr int kRows = 25;
constexpr int kCellWidth = 9;
constexpr int kCellHeight = 16;
constexpr uint8_t kGrey = 0xAA;  // colour 7 of the text mode

std::vector<std::string> BannerLines() {
  std::vector<std::string> lines;
  std::stringstream banner(kVersionBanner);
  for (std::string line; std::getline(banner, line);) lines.push_back(line);
  return lines;
}

// The dots one cell must show: its character, and the cursor's lines if lit.
bool DotLit(uint8_t character, int line, int dot, bool cursorHere) {
  if (cursorHere && (line == 13 || line == 14)) return true;
  return dot < 8 && (pc::machine::kTextFont[character][line] & (0x80 >> dot)) != 0;
}

// The cells (row, column) whose dots are not what they must be.
std::vector<std::string> WrongCells(const testing_png::RgbPicture& picture, bool cursorLit) {
  const std::vector<std::string> banner = BannerLines();
  std::vector<std::string> wrong;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const std::string text = row < static_cast<int>(banner.size()) ? banner[row] : "";
      uint8_t character = column < static_cast<int>(text.size()) ? text[column] : ' ';
      bool cursorHere = cursorLit && row == static_cast<int>(banner.size()) && column == 0;
      bool same = true;
      for (int line = 0; line < kCellHeight && same; ++line) {
        for (int dot = 0; dot < kCellWidth && same; ++dot) {
          const uint8_t* pixel = picture.At(column * kCellWidth + dot, row * kCellHeight + line);
          uint8_t level = DotLit(character, line, dot, cursorHere) ? kGrey : 0;
          same = pixel[0] == level && pixel[1] == level && pixel[2] == level;
        }
      }
      if (!same) wrong.push_back(std::to_string(row) + "," + std::to_string(column));
    }
  }
  return wrong;
}

TEST(VersionBanner, TheTextScreenShowsTheBannerInItsCellsWithTheCursorBlinkingBelow) {
  e2e::GameRunOptions options;
  options.gameArgs = {"/v"};
  options.frames = 240;
  options.shots = {{1, "lit.png"}, {12, "dark.png"}, {230, "game.png"}};
  e2e::GameRun run = e2e::RunGame(options);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out.rfind(BannerLines()[0], 0), 0u) << "the terminal still gets it: " << run.out;

  for (const char* name : {"lit.png", "dark.png"}) {
    testing_png::RgbPicture picture = testing_png::ReadPng(run.Shot(name).string());
    ASSERT_EQ(picture.width, 720) << name;
    ASSERT_EQ(picture.height, 400) << name;
    std::vector<std::string> wrong = WrongCells(picture, std::string(name) == "lit.png");
    EXPECT_TRUE(wrong.empty()) << name << ": " << wrong.size() << " cells differ, the first at "
                               << wrong.front();
  }
  // Once the game has set its own mode the picture is the graphics mode's again.
  testing_png::RgbPicture game = testing_png::ReadPng(run.Shot("game.png").string());
  EXPECT_EQ(game.width, 320);
  EXPECT_EQ(game.height, 200);
}

}  // namespace
