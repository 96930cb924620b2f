// The game's own sprites over the real road, from the built DATA folder and
// the compiled images: sheet sprites cut at every edge of the screen, the
// rider's two layers and the delivery counter, then all of it erased again.
// The pictures go to pictures/ in the build tree, to be looked at.
#include <filesystem>
#include <string>
#include <vector>

#include "display/palette.h"
#include "display/playfield_data.h"
#include "flow/game.h"
#include "flow/main_loop.h"
#include "host/image/png_writer.h"
#include "ride/ride_state.h"
#include "sprites/background_restore.h"
#include "sprites/compiled_sprite.h"
#include "sprites/erase_latch.h"
#include "sprites/sheet_sprite.h"
#include "sprites/sprite_info.h"
#include "sprites/video_probe.h"

namespace {

struct Placement {
  uint16_t number;
  int16_t x, y;
};

// Sheet sprites over every edge and corner, and one rejected just outside.
const Placement kSheetPlacements[] = {
    {176, -8, -9},    // a roadside figure over the top-left corner
    {168, 150, -12},  // the top edge
    {193, 250, -20},  // a title picture over the top-right corner
    {152, -7, 60},    // a crossing object over the left edge
    {170, 312, 84},   // the right edge
    {172, -7, 186},   // the bottom-left corner
    {184, 40, 110},   // the crash picture over the bottom edge
    {156, 313, 193},  // the bottom-right corner
    {211, 64, 112},   // the cover over a delivered arrow
    {213, 100, 90},   // a paper lying in the road
    {193, -50, 120},  // rejected: its box would reach 96 columns in
};

constexpr uint16_t kBicycle = 120, kBody = 140;  // upright, pedal phase 0
constexpr int16_t kRiderX = 200, kRiderY = 100;
constexpr uint16_t kCounterPlate = 89, kDigitThree = 92, kDigitZero = 99;

class SpritePicturesTest : public VideoTest {
 protected:
  std::string DataParent() const override { return ZEPO_BUILD_DIR; }

  void SetUp() override {
    VideoTest::SetUp();
    ResetGame();
    EnterGameVideoMode();
    LoadSpriteFiles();
    LoadPlayfieldData();
    ResetRoadPosition();
    RenderFullView();
    uint8_t dac[768];
    for (int i = 0; i < 768; ++i) dac[i] = static_cast<uint8_t>(PaletteStaging[i] >> 2);
    WriteDacRange(0, 256, dac);
  }

  void DrawEverything() {
    for (const Placement& p : kSheetPlacements) DrawSheetSprite(p.number, p.x, p.y);
    DrawLayerAImage(kCompiledImages[kBicycle], kCompiledPixels, kRiderX, kRiderY);
    DrawLayerBImage(kCompiledImages[kBody], kCompiledPixels, kRiderX, kRiderY);
    DrawObjectSprite(kCounterPlate, 248, 157);
    DrawObjectSprite(kDigitThree, 268, 170);
    DrawObjectSprite(kDigitZero, 280, 170);
  }

  void EraseEverything() {
    for (const Placement& p : kSheetPlacements) EraseSpriteBox(p.number, p.x, p.y);
    EraseRiderArea(kRiderX, kRiderY);
    EraseSpriteBox(kCounterPlate, 248, 157);
  }

  // Shows the back page and writes the picture on the screen.
  void ShowAndSave(const std::string& name) {
    FlipPages();
    std::vector<uint8_t> rgb(320 * 200 * 3);
    pc::RenderScreen(host_.lastScreen, rgb.data());
    const std::filesystem::path dir = std::filesystem::path(ZEPO_BUILD_DIR) / "pictures";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(WritePng((dir / name).string(), rgb.data(), 320, 200));
    FlipPages();
  }
};

// Whether a byte lies in the 320 x 200 area shown from the page at origin.
bool OnScreen(uint16_t offset, uint16_t origin) {
  const int relative = offset - origin;
  return relative >= 0 && relative < 200 * kLineBytes && relative % kLineBytes < 80;
}

TEST_F(SpritePicturesTest, SpritesAtEveryEdgeStayInsideTheScreenAndEraseCleanly) {
  ASSERT_GT(SpriteInfo[193].width, 0) << "the built DATA folder lacks the sprite files";
  const uint16_t page = PageSet.backPage;
  const probe::Video before = probe::Snapshot();

  DrawEverything();
  const probe::Video drawn = probe::Snapshot();
  const std::vector<probe::Change> changes = probe::Changes(before, drawn);
  EXPECT_GT(changes.size(), 3000u);
  for (const probe::Change& change : changes) {
    ASSERT_TRUE(OnScreen(change.offset, page)) << "write outside the screen at " << change.offset;
  }
  ShowAndSave("sprites_at_the_edges.png");

  RestoreState = {page, PageSet.cleanPage, viewFine, 0};
  EraseEverything();
  EXPECT_TRUE(probe::Changes(before, probe::Snapshot()).empty());
  ShowAndSave("sprites_erased.png");
}

// The bicycle saves one byte per sensor pixel: 54 or 55 when it leans, 71
// upright, and the body is drawn over it where they overlap, except where the
// road stands in front of the rider.
TEST_F(SpritePicturesTest, BicycleSavesItsSensorsAndTheBodyCoversIt) {
  for (uint16_t number = 112; number <= 131; ++number) {
    SCOPED_TRACE(number);
    const int group = (number - 112) / 4;
    DrawRiderLayerA(number, kRiderX, kRiderY);
    EXPECT_EQ(BackgroundSave.count, kCompiledImages[number].sensorCount);
    if (group == 2) {
      EXPECT_EQ(BackgroundSave.count, 71);
    } else {
      EXPECT_TRUE(BackgroundSave.count == 54 || BackgroundSave.count == 55) << BackgroundSave.count;
    }
    const uint16_t body = static_cast<uint16_t>(number + 20);
    DrawRiderLayerB(body, kRiderX, kRiderY);
    const CompiledImage& image = kCompiledImages[body];
    for (uint32_t i = 0; i < image.pixelCount; ++i) {
      const CompiledPixel& pixel = kCompiledPixels[image.firstPixel + i];
      const int x = kRiderX + pixel.dx, y = kRiderY + pixel.dy;
      const uint8_t road = probe::ScreenPixel(PageSet.cleanPage, x, y);
      ASSERT_EQ(probe::ScreenPixel(PageSet.drawPage, x, y), road >= 224 ? road : pixel.colour);
    }
    RestoreState = {PageSet.backPage, PageSet.cleanPage, viewFine, 0};
    EraseRiderArea(kRiderX, kRiderY);
  }
}

}  // namespace
