// Ride frames over a scrolling road: what a frame draws into a page is erased
// two frames later, when that page is drawn again, and the page then shows
// the road again, pixel for pixel, as does the clean page.
#include <vector>

#include "base/level_map.h"
#include "base/staging_buffer.h"
#include "display/block_store.h"
#include "ride/ride_state.h"
#include "sprites/background_restore.h"
#include "sprites/compiled_sprite.h"
#include "sprites/erase_latch.h"
#include "sprites/sheet_sprite.h"
#include "sprites/sprite_info.h"
#include "sprites/video_probe.h"

namespace {

constexpr int kViewLines = 204;

// A road of stripes and squares, every block different from its neighbours.
void BuildFixtureRoad() {
  for (uint32_t i = 0; i < kStagingBufferSize; ++i) {
    const uint32_t x = i % 320, y = i / 320;
    StagingBuffer[i] = static_cast<uint8_t>(48 + (x / 16 + 20 * (y / 16)) % 170 + ((x ^ y) & 4));
  }
  CopyBlocksToVideo();
  for (uint32_t cell = 0; cell < kMapCells; ++cell) {
    LevelMap[cell] = static_cast<uint8_t>((cell * 7 + cell / 20) % kBlockCount);
  }
  SetMapStride(kMapColumns);
  viewY = kStartViewY;
  viewFine = 0;
  RenderFullView();
}

// Three images a frame, like the ride's: a road object, the rider's two
// layers, and the counter box at the bottom edge.
struct Placement {
  int16_t objectX, objectY, riderX, riderY;
};

Placement PlacementOfFrame(int frame) {
  return {static_cast<int16_t>(-40 + 23 * frame), static_cast<int16_t>(-30 + 17 * frame),
          static_cast<int16_t>(130 + (frame % 5) * 3), 120};
}

const CompiledPixel kRiderPixels[] = {
    {0, 0, 20, 1}, {4, 0, 21, 1}, {1, 0, 22, 1}, {2, 1, 23, 1}, {3, 2, 24, 1},
};
const CompiledImage kRider = {0, 5, 5};

void DrawFrame(const Placement& p) {
  DrawSheetSprite(152, p.objectX, p.objectY);
  DrawLayerAImage(kRider, kRiderPixels, p.riderX, p.riderY);
  DrawLayerBImage(kRider, kRiderPixels, static_cast<int16_t>(p.riderX + 20),
                  static_cast<int16_t>(p.riderY + 30));
  DrawSheetSprite(153, 248, 157);
}

void EraseFrame(const Placement& p) {
  EraseSpriteBox(152, p.objectX, p.objectY);
  EraseRiderArea(p.riderX, p.riderY);
  EraseSpriteBox(153, 248, 157);
}

// The road as the level and the block picture define it, world line w,
// pixel x: what every page must show where no sprite stands.
uint8_t RoadPixel(uint32_t w, int x) {
  const uint8_t block = LevelMap[(w / 16) * kMapColumns + x / 16];
  const int sheetX = (block % 20) * 16 + x % 16;
  const int sheetY = (block / 20) * 16 + static_cast<int>(w % 16);
  return StagingBuffer[sheetY * 320 + sheetX];
}

// Pixels of the view of the page at origin that differ from the road.
int DifferencesFromRoad(uint16_t origin) {
  const uint32_t c0 = 4 * (viewY / 8);
  int differences = 0;
  for (int line = 0; line < kViewLines; ++line) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const uint16_t offset =
          static_cast<uint16_t>((origin + line * kLineBytes + x / 4) % kPageRingSize);
      if (probe::ReadPlane(offset, x & 3) != RoadPixel(c0 + line, x)) ++differences;
    }
  }
  return differences;
}

class EraseFramesTest : public VideoTest {
 protected:
  void SetUp() override {
    VideoTest::SetUp();
    BuildFixtureRoad();
    SpriteInfo[152] = {0, 3, 5, 30, 24, 0, 0};
    SpriteInfo[153] = {720, 0, 0, 68, 38, 0, 0};
    for (uint32_t i = 0; i < 720 + 68 * 38; ++i)
      SpriteSheet[i] = static_cast<uint8_t>(i % 7 == 0 ? 0 : 1 + i % 40);
  }
};

TEST_F(EraseFramesTest, PageIsCleanAgainAfterTheErase) {
  std::vector<Placement> drawn;
  // Speeds as a ride has them: standing, slow, full; many role changes of
  // the pages on the way (one every 52 crossings of four lines).
  for (int frame = 0; frame < 400; ++frame) {
    SCOPED_TRACE(frame);
    if (frame >= 2) {
      EraseFrame(drawn[frame - 2]);
      ASSERT_EQ(DifferencesFromRoad(PageSet.backPage), 0) << "page drawn two frames ago";
      ASSERT_EQ(DifferencesFromRoad(PageSet.cleanPage), 0) << "clean page";
    }
    LatchPageState();
    scrollDelta = static_cast<int16_t>(frame < 10 ? 0 : frame < 150 ? -(frame % 4) : -5);
    ScrollStep();
    drawn.push_back(PlacementOfFrame(frame));
    DrawFrame(drawn.back());
    ShowFrontPage();
  }
}

// Without the erase the sprites stay: the comparison sees them.
TEST_F(EraseFramesTest, SpritesLeftInPlaceAreSeen) {
  LatchPageState();
  scrollDelta = -5;
  ScrollStep();
  DrawFrame(PlacementOfFrame(3));
  LatchPageState();
  ScrollStep();
  EXPECT_GT(DifferencesFromRoad(PageSet.backPage), 0);
  EXPECT_EQ(DifferencesFromRoad(PageSet.cleanPage), 0);
}

}  // namespace
