// Drawing compiled images: placement by column class, the priority colours of
// the rider's layers and the order of the bicycle's saved sensor bytes.
#include <vector>

#include "sprites/compiled_sprite.h"
#include "sprites/video_probe.h"

namespace {

// A small bicycle seen from above, five columns by three lines:
//   . X X X .
//   X X . X X
//   . X . X .
// Sensors: the leftmost and rightmost pixel of each line and the topmost of
// each column; (1,1) and (3,1) are not. In drawing order: class 0 (dx 0 and
// 4), class 1, class 2, class 3, each line by line from the top.
const CompiledPixel kBicycle[] = {
    {0, 1, 10, 1}, {4, 1, 11, 1},                 // class 0
    {1, 0, 12, 1}, {1, 1, 13, 0}, {1, 2, 14, 1},  // class 1
    {2, 0, 15, 1},                                // class 2
    {3, 0, 16, 1}, {3, 1, 17, 0}, {3, 2, 18, 1},  // class 3
};
const CompiledImage kBicycleImage = {0, 9, 7};
constexpr int kBicycleWidth = 5;

// The background under the fixture tells every pixel position apart.
uint8_t PositionColour(int dx, int dy) {
  return static_cast<uint8_t>(100 + dy * kBicycleWidth + dx);
}

// The saved order: sensors of class 0, 1, 2, 3, each from the top.
const std::vector<uint8_t> kSavedOrder = {
    PositionColour(0, 1), PositionColour(4, 1), PositionColour(1, 0), PositionColour(1, 2),
    PositionColour(2, 0), PositionColour(3, 0), PositionColour(3, 2)};

class CompiledImageTest : public VideoTest {
 protected:
  void PaintUnder(int16_t x, int16_t y) {
    for (int dy = 0; dy < 3; ++dy) {
      for (int dx = 0; dx < kBicycleWidth; ++dx) {
        probe::PutScreenPixel(PageSet.drawPage, x + dx, y + dy, PositionColour(dx, dy));
      }
    }
  }
  void PaintAll(int16_t x, int16_t y, uint8_t colour) {
    for (int dy = 0; dy < 3; ++dy) {
      for (int dx = 0; dx < kBicycleWidth; ++dx)
        probe::PutScreenPixel(PageSet.drawPage, x + dx, y + dy, colour);
    }
  }
};

using DrawFunction = void (*)(const CompiledImage&, const CompiledPixel*, int16_t, int16_t);

struct Family {
  const char* name;
  DrawFunction draw;
  bool priority;  // written only over colours below 224
};
const Family kFamilies[] = {
    {"object", DrawObjectImage, false},
    {"layer A", DrawLayerAImage, true},
    {"layer B", DrawLayerBImage, true},
};

// At x = 8, 9, 10, 11 (and with a fine scroll) the same picture lands one
// pixel further each time, every pixel in its plane, and nothing else changes.
TEST_F(CompiledImageTest, PixelsLandAtTheirPlaceInEveryPlanePhase) {
  for (const Family& family : kFamilies) {
    for (int16_t fine : {int16_t{0}, int16_t{5}}) {
      for (int16_t x : {int16_t{8}, int16_t{9}, int16_t{10}, int16_t{11}}) {
        SCOPED_TRACE(std::string(family.name) + " x " + std::to_string(x) + " fine " +
                     std::to_string(fine));
        viewFine = fine;
        const int16_t y = 40;
        const probe::Video before = probe::Snapshot();
        family.draw(kBicycleImage, kBicycle, x, y);
        const probe::Video after = probe::Snapshot();
        EXPECT_EQ(probe::Changes(before, after).size(), 9u);
        for (const CompiledPixel& pixel : kBicycle) {
          const probe::Place place =
              probe::ScreenPlace(PageSet.drawPage, x + pixel.dx, y + pixel.dy);
          EXPECT_EQ(after.at(place.offset, place.plane), pixel.colour)
              << int(pixel.dx) << "," << int(pixel.dy);
        }
        EXPECT_EQ(probe::MapMask(), 0x0F);
        EXPECT_EQ(probe::WriteMode(), 0);
        probe::FillVideo([](uint16_t, int) -> uint8_t { return 0; });
      }
    }
  }
}

TEST_F(CompiledImageTest, SensorBytesAreSavedInDrawingOrderWhateverThePlanePhase) {
  for (int16_t x : {int16_t{8}, int16_t{9}, int16_t{10}, int16_t{11}}) {
    SCOPED_TRACE(x);
    PaintUnder(x, 60);
    DrawLayerAImage(kBicycleImage, kBicycle, x, 60);
    ASSERT_EQ(BackgroundSave.count, kSavedOrder.size());
    EXPECT_EQ(
        std::vector<uint8_t>(BackgroundSave.bytes, BackgroundSave.bytes + BackgroundSave.count),
        kSavedOrder);
  }
}

struct PriorityCase {
  uint8_t under;
  bool riderWrites;
};
const PriorityCase kPriorityCases[] = {{0, true}, {223, true}, {224, false}, {255, false}};

TEST_F(CompiledImageTest, RiderIsWrittenOnlyOverColoursBelow224) {
  for (const Family& family : kFamilies) {
    for (const PriorityCase& c : kPriorityCases) {
      SCOPED_TRACE(std::string(family.name) + " over " + std::to_string(c.under));
      PaintAll(20, 20, c.under);
      family.draw(kBicycleImage, kBicycle, 20, 20);
      const bool written = c.riderWrites || !family.priority;
      for (const CompiledPixel& pixel : kBicycle) {
        EXPECT_EQ(probe::ScreenPixel(PageSet.drawPage, 20 + pixel.dx, 20 + pixel.dy),
                  written ? pixel.colour : c.under);
      }
    }
  }
}

TEST_F(CompiledImageTest, SensorsUnderFrontColoursAreSavedAsThoseColours) {
  PaintAll(30, 30, 224);
  DrawLayerAImage(kBicycleImage, kBicycle, 30, 30);
  ASSERT_EQ(BackgroundSave.count, 7);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(BackgroundSave.bytes[i], 224);
}

TEST_F(CompiledImageTest, EachBicycleDrawingStartsTheSaveAfresh) {
  PaintUnder(50, 50);
  DrawLayerAImage(kBicycleImage, kBicycle, 50, 50);
  DrawLayerBImage(kBicycleImage, kBicycle, 90, 50);
  EXPECT_EQ(BackgroundSave.count, 7);
  DrawLayerAImage(kBicycleImage, kBicycle, 50, 50);  // now over its own pixels
  ASSERT_EQ(BackgroundSave.count, 7);
  EXPECT_EQ(BackgroundSave.bytes[0], 10);
}

// A table with more sensors than the save holds keeps the first 256.
TEST_F(CompiledImageTest, SaveNeverPassesItsBuffer) {
  std::vector<CompiledPixel> line;
  for (int dx = 0; dx < 300; ++dx)
    line.push_back({static_cast<uint8_t>(dx % 256), static_cast<uint8_t>(dx / 256), 9, 1});
  const CompiledImage image = {0, static_cast<uint16_t>(line.size()), 300};
  DrawLayerAImage(image, line.data(), 0, 0);
  EXPECT_EQ(BackgroundSave.count, 256);
}

}  // namespace
