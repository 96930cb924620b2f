/*
 * Draws six PNG sheets that let a person check the compiled sprites by eye. WriteSpritePreviews
 * reads the sample texts first, then calls one writer after another; each works out its layout,
 * makes a canvas of that size, paints the ground and draws sprites and text over it. Nothing is
 * shared between the sheets but the pictures, the palette and the texts. Sprite numbers and
 * positions are fixed in the code, so renumbering sprites means changing them here too.
 */
#include "sprite_previews.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "compiled_pixels.h"
#include "font_source.h"
#include "source_text.h"
#include "sprite_canvas.h"

namespace {

constexpr uint32_t kBackdrop = 0x2a2d34;
constexpr uint32_t kFrameLine = 0x6a7080;
constexpr uint32_t kSensorMark = 0xff30ff;
// An index into the palette, unlike the RGB values above. It lies beyond the 48 object colours, so
// it shows as black when the road colours were not loaded.
constexpr int kAsphalt = 52;
constexpr int kWindowFill = 47;

bool WriteContactSheet(const SpritePictures& pictures, const SpritePalette& palette,
                       const std::string& path) {
  const int scale = 3;
  const int width = 1400;
  struct Cell {
    int number, x, y;
  };
  // The cells are placed before anything is drawn, because the canvas needs its height when it is
  // made and the height depends on how the rows break.
  std::vector<Cell> cells;
  int x = 8;
  int y = 8;
  int rowHeight = 0;
  for (int number = 0; number < kSpriteNumbers; ++number) {
    const SpritePicture& picture = pictures[number];
    // The minimum of 30 leaves room for the number over narrow sprites: a frame 5 wide takes 30 +
    // 10 = 40 pixels, one 16 wide takes 48 + 10 = 58.
    int cellWidth = std::max(picture.frameWidth * scale, 30) + 10;
    int cellHeight = picture.frameHeight * scale + 30;
    // A row is as high as its tallest cell, so rowHeight is added when the row is full and starts
    // again at 0.
    if (x + cellWidth > width) {
      x = 8;
      y += rowHeight;
      rowHeight = 0;
    }
    cells.push_back({number, x, y});
    x += cellWidth;
    rowHeight = std::max(rowHeight, cellHeight);
  }
  SpriteCanvas canvas(width, y + rowHeight + 8, palette, pictures);
  canvas.FillRgb(0, 0, canvas.width(), canvas.height(), kBackdrop);
  for (const Cell& cell : cells) {
    const SpritePicture& picture = pictures[cell.number];
    // The upper 24 pixels of a cell hold the number. Glyphs lie on the window colour, the other
    // sprites on asphalt.
    canvas.Fill(cell.x, cell.y + 24, picture.frameWidth * scale, picture.frameHeight * scale,
                cell.number < kGlyphCount ? kWindowFill : kAsphalt);
    canvas.Outline(cell.x - 1, cell.y + 23, picture.frameWidth * scale + 2,
                   picture.frameHeight * scale + 2, kFrameLine);
    canvas.DrawSprite(cell.number, cell.x, cell.y + 24, scale);
    canvas.Fill(cell.x - 1, cell.y + 2, canvas.TextWidth(std::to_string(cell.number)) * 2 + 4, 22,
                kWindowFill);
    canvas.DrawText(std::to_string(cell.number), cell.x + 1, cell.y, 2);
  }
  return canvas.Save(path);
}

// The texts to set come one a line, "\n" for a line feed.
bool ReadTexts(const std::string& path, std::vector<std::string>* texts) {
  SourceText source;
  if (!ReadSourceText(path, &source)) return false;
  for (const std::string& line : source.lines) {
    if (line.empty()) continue;
    std::string text;
    for (size_t i = 0; i < line.size(); ++i) {
      // Only a backslash followed by n is replaced; other backslashes stay as they are, also one
      // at the end of the line.
      if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == 'n') {
        text += '\n';
        ++i;
      } else {
        text += line[i];
      }
    }
    // The font is looked up by single bytes of code page 437, so the text is converted before it
    // is measured or drawn.
    texts->push_back(ToCodePage437(text));
  }
  return true;
}

bool WriteFontSheet(const SpritePictures& pictures, const SpritePalette& palette,
                    const std::vector<std::string>& texts, const std::string& path) {
  const int columns = 2;
  const int panelWidth = 288;
  int lines = 0;
  for (const std::string& text : texts)
    lines += 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  // Half the lines and half the gaps go to each column, and the height is rounded up to whole
  // 16-pixel tiles. Ten texts of two lines give (10 + 5 + 8) * 12 = 276, which becomes 288, or 18
  // tiles.
  int panelHeight =
      ((lines / columns + static_cast<int>(texts.size()) / columns + 8) * 12 + 15) / 16 * 16;
  const int zoom = 3;
  int zoomHeight = 16 * 4 * zoom + 16;
  SpriteCanvas canvas(columns * panelWidth + 16 * 2, zoomHeight + panelHeight + 24, palette,
                      pictures);
  canvas.Fill(0, 0, canvas.width(), canvas.height(), kAsphalt);
  canvas.DrawWindow(8, 8, (canvas.width() - 16) / 16, 4 * zoom, 1);
  std::string order(GlyphOrder);
  for (int part = 0; part < 4; ++part) {
    // Shows the font in four rows of 23 glyphs. substr throws when it starts past the end, so
    // GlyphOrder needs at least 69 characters.
    canvas.DrawText(order.substr(23 * part, 23), 24, 16 + 11 * zoom * part, zoom);
  }
  canvas.DrawText(order, 24, 18 + 44 * zoom, 1);
  int top = zoomHeight + 16;
  canvas.DrawWindow(8, top, (canvas.width() - 16) / 16, panelHeight / 16, 1);
  int x = 24;
  int y = top + 14;
  for (const std::string& text : texts) {
    int height = 12 * (1 + static_cast<int>(std::count(text.begin(), text.end(), '\n')));
    // A text that would come within 14 pixels of the window's lower edge moves whole to the top of
    // the next column. With a panel of 288, a text 24 high may start no lower than top + 250.
    if (y + height > top + panelHeight - 14) {
      x += panelWidth;
      y = top + 14;
    }
    canvas.DrawText(text, x, y, 1);
    y += height + 12;
  }
  return canvas.Save(path);
}

bool WriteRiderSheet(const SpritePictures& pictures, const SpritePalette& palette,
                     const std::string& path) {
  const int scale = 4;
  const int cellWidth = 44 * scale + 12;
  // Picture 112 sets the height for all cells, and 44 pixels is the width allowed for a frame.
  const int cellHeight = pictures[112].frameHeight * scale + 12;
  SpriteCanvas canvas(cellWidth * 10 + 8, cellHeight * 6 + 8, palette, pictures);
  canvas.FillRgb(0, 0, canvas.width(), canvas.height(), kBackdrop);
  for (int image = 0; image < 20; ++image) {
    int x = 8 + (image % 10) * cellWidth;
    // Rows: the bicycle with its sensors marked, the body alone, both together.
    for (int layer = 0; layer < 3; ++layer) {
      // Each layer takes two rows of ten: image 13 in layer 1 stands in column 3 of row 1 * 2 + 1
      // = 3.
      int y = 8 + (layer * 2 + image / 10) * cellHeight;
      const SpritePicture& frame = pictures[112 + image];
      canvas.Fill(x, y, frame.frameWidth * scale, frame.frameHeight * scale, kAsphalt);
      // The bicycle is drawn before the body, so in the last layer the body covers it where both
      // have pixels.
      if (layer != 1) canvas.DrawSprite(112 + image, x, y, scale);
      if (layer != 0) canvas.DrawSprite(132 + image, x, y, scale);
      if (layer == 0) {
        // The marks come after the sprite, since it would otherwise paint over them.
        for (const OrderedPixel& pixel : OrderCompiledPixels(frame, true)) {
          if (pixel.sensor) {
            canvas.Outline(x + pixel.dx * scale, y + pixel.dy * scale, scale, scale, kSensorMark);
          }
        }
      }
    }
  }
  return canvas.Save(path);
}

// Each picture series as a strip of its pixel boxes: the crash picture, its
// stars, the title picture and the seventeen frames of its animation.
bool WriteAnimationStrips(const SpritePictures& pictures, const SpritePalette& palette,
                          const std::string& path) {
  struct Series {
    int first, last, scale;
  };
  // The seventeen frames are split into strips of nine (194..202) and eight (203..210).
  const Series kSeries[] = {
      {184, 184, 3}, {185, 192, 4}, {193, 193, 3}, {194, 202, 3}, {203, 210, 3}};
  int width = 8;
  int height = 8;
  for (const Series& series : kSeries) {
    // The first picture's box serves the whole series, here and in the drawing loop, so both must
    // work it out alike for the canvas to fit. Keeping one box also keeps any movement between the
    // frames visible.
    PixelBox box = FindPixelBox(pictures[series.first]);
    int count = series.last - series.first + 1;
    width = std::max(width, 8 + count * (box.width * series.scale + 8));
    height += box.height * series.scale + 8;
  }
  SpriteCanvas canvas(width, height, palette, pictures);
  canvas.FillRgb(0, 0, canvas.width(), canvas.height(), kBackdrop);
  int y = 8;
  for (const Series& series : kSeries) {
    PixelBox box = FindPixelBox(pictures[series.first]);
    int x = 8;
    for (int number = series.first; number <= series.last; ++number) {
      int w = box.width * series.scale;
      int h = box.height * series.scale;
      canvas.Fill(x, y, w, h, kWindowFill);
      // Shifts the frame so that the box's corner, not the frame's, lands on (x, y). With box.left
      // 10, scale 3 and x 8 the frame starts at -22, and the columns left of the first picture's
      // box fall outside the cell.
      canvas.DrawSprite(number, x - box.left * series.scale, y - box.top * series.scale,
                        series.scale);
      canvas.Outline(x - 1, y - 1, w + 2, h + 2, kFrameLine);
      x += w + 8;
    }
    y += box.height * series.scale + 8;
  }
  return canvas.Save(path);
}

// The things on the road, large, over the asphalt and over a pavement.
bool WriteRoadObjects(const SpritePictures& pictures, const SpritePalette& palette,
                      const std::string& path) {
  const int scale = 5;
  const int cell = 22 * scale;
  const int kPaving = 61;
  SpriteCanvas canvas(cell * 12, cell * 3 * 2, palette, pictures);
  canvas.FillRgb(0, 0, canvas.width(), canvas.height(), kBackdrop);
  for (int ground = 0; ground < 2; ++ground) {
    // These 32 sprites fill two rows of twelve and eight cells of the third, ending at column 7;
    // 211..213 then continue in columns 8..10 of that row. The second ground repeats all of it
    // three rows lower.
    for (int number = 152; number <= 183; ++number) {
      int index = number - 152;
      int x = (index % 12) * cell;
      int y = (ground * 3 + index / 12) * cell;
      canvas.Fill(x + 2, y + 2, cell - 4, cell - 4, ground == 0 ? kAsphalt : kPaving);
      canvas.DrawSprite(number, x + scale, y + scale, scale);
    }
    for (int number = 211; number <= 213; ++number) {
      int x = (8 + number - 211) * cell;
      int y = (ground * 3 + 2) * cell;
      canvas.Fill(x + 2, y + 2, cell - 4, cell - 4, ground == 0 ? kAsphalt : kPaving);
      canvas.DrawSprite(number, x + scale, y + scale, scale);
    }
  }
  return canvas.Save(path);
}

// The screens as the game puts them together, each over a grey road.
bool WriteScreens(const SpritePictures& pictures, const SpritePalette& palette,
                  const std::vector<std::string>& texts, const std::string& path) {
  const int scale = 2;
  SpriteCanvas canvas(320 * scale * 3, 200 * scale * 2, palette, pictures);
  canvas.Fill(0, 0, canvas.width(), canvas.height(), kAsphalt);
  // Clears one of the six places, three across and two down, and returns its corner. It must run
  // before anything is drawn on that screen. The helpers below take that corner with positions in
  // 320 x 200 screen pixels and scale them.
  auto screen = [&](int index) {
    int x = (index % 3) * 320 * scale;
    int y = (index / 3) * 200 * scale;
    canvas.Fill(x, y, 320 * scale, 200 * scale, kAsphalt);
    canvas.Outline(x, y, 320 * scale, 200 * scale, 0x000000);
    return std::make_pair(x, y);
  };
  auto at = [&](std::pair<int, int> origin, int number, int x, int y) {
    canvas.DrawSprite(number, origin.first + x * scale, origin.second + y * scale, scale);
  };
  auto text = [&](std::pair<int, int> origin, const std::string& words, int x, int y) {
    canvas.DrawText(words, origin.first + x * scale, origin.second + y * scale, scale);
  };
  // 16 x 10 tiles are 256 x 160 pixels, so starting at (32, 20) leaves equal margins on a 320 x
  // 200 screen.
  auto window = [&](std::pair<int, int> origin) {
    canvas.DrawWindow(origin.first + 32 * scale, origin.second + 20 * scale, 16, 10, scale);
  };
  auto title = screen(0);
  window(title);
  at(title, 193, 99, 89);
  at(title, 111, 32, 20);
  at(title, 194 + 16, 99, 71);
  text(title, ToCodePage437("<Auf geht's! Starten kannst Du mit ~.>"), 66, 157);
  auto crash = screen(1);
  window(crash);
  at(crash, 184, 64, 43);
  at(crash, 192, 150, 94);
  text(crash, "Autsch - war das 'ne harte Landung!", 70, 157);
  auto result = screen(2);
  window(result);
  at(result, 111, 32, 20);
  // Looks the remark up in the sample texts by its words instead of by position, so their order is
  // free. If none contains them, the screen is drawn without a remark.
  for (const std::string& remark : texts) {
    if (remark.find("Lenker los") != std::string::npos) text(result, remark, 54, 73);
  }
  // The leading line feed puts the words one glyph cell below y 119.
  text(result, "\nDu hast 17 Abonnenten DIE ZEPO gebracht.\n", 54, 119);
  text(result, "Zusammen mit Deiner Strampel-Leistung\nkommst Du hiermit auf Platz 3.", 54, 143);
  auto names = screen(3);
  window(names);
  at(names, 111, 32, 20);
  text(names, "Du hast es Dir verdient, in unsere\nHighscores aufgenommen zu werden:", 70, 80);
  at(names, 109, 96, 124);
  text(names, "Zeitungsjunge_", 103, 128);
  auto table = screen(4);
  window(table);
  at(table, 110, 32, 20);
  const char* kNames[] = {"Fritzi Flitzer", "Die Zepo", "Rudi Radler", "Paula Pedal"};
  // Eight rows 13 pixels apart run from y 60 to 151, with made-up scores from 120 down to 43; the
  // four names are used twice.
  for (int place = 0; place < 8; ++place) {
    int y = 60 + place * 13;
    text(table, std::to_string(place + 1) + ".", 60, y);
    text(table, kNames[place % 4], 80, y);
    text(table, std::to_string(120 - place * 11), 240, y);
  }
  auto ride = screen(5);
  at(ride, 89, 248, 157);
  at(ride, 90 + 1, 267, 173);
  at(ride, 90 + 6, 276, 174);
  // Takes every fourth rider image, with the body 20 numbers after its bicycle at the same
  // position and drawn second: 112 with 132, then 116 with 136, up to 128 with 148.
  for (int group = 0; group < 5; ++group) {
    at(ride, 112 + 4 * group, 30 + 50 * group, 60);
    at(ride, 132 + 4 * group, 30 + 50 * group, 60);
  }
  for (int figure = 0; figure < 4; ++figure) at(ride, 168 + 4 * figure, 30 + 30 * figure, 130);
  at(ride, 152, 160, 130);
  at(ride, 160, 190, 133);
  at(ride, 211, 210, 130);
  at(ride, 212, 230, 130);
  // Sprite 104 is the middle tile of DrawWindow. Three side by side make a plain strip, laid down
  // before the digits that stand on it.
  at(ride, 104, 0, 0);
  at(ride, 104, 16, 0);
  at(ride, 104, 32, 0);
  text(ride, "00003", 8, 2);
  return canvas.Save(path);
}

}  // namespace

bool WriteSpritePreviews(const SpritePictures& pictures, const SpritePalette& palette,
                         const std::string& textsPath, const std::string& directory) {
  std::vector<std::string> texts;
  if (!ReadTexts(textsPath, &texts)) return false;
  // The first sheet that fails stops the chain, so the later ones are not written.
  return WriteContactSheet(pictures, palette, directory + "/sprites.png") &&
         WriteFontSheet(pictures, palette, texts, directory + "/font.png") &&
         WriteRiderSheet(pictures, palette, directory + "/rider.png") &&
         WriteAnimationStrips(pictures, palette, directory + "/sprite_animations.png") &&
         WriteRoadObjects(pictures, palette, directory + "/road_objects.png") &&
         WriteScreens(pictures, palette, texts, directory + "/screens.png");
}
