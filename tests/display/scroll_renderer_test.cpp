/*
 * Checks the scrolling road by comparing video memory, plane by plane, with a fixture road whose
 * right picture is known. Three pages (front, back, clean) lie in a ring of video memory and slide
 * down through it as viewY falls. StartAt lays out the pages and draws a full view; tests then set
 * scrollDelta, call ScrollStep and check the views, the four-line bands above them and the page
 * origins. ShowFrontPage comes after the step where the scanned-out screen is checked too.
 */
#include "display/scroll_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "display/page_set.h"
#include "display/palette.h"
#include "display/video_memory.h"
#include "display_fixture.h"
#include "fixture_road.h"

namespace display_test {
namespace {

constexpr uint16_t kStartViewY = 37232;

uint32_t Ring(uint32_t offset) { return offset % kPageRingSize; }
// viewY counts half lines and the pages move in steps of four lines, so eight units of viewY share
// one coarse line: 37232 / 8 x 4 = 18616. The remainder, viewFine, is left to the start address.
uint32_t CoarseLine(uint16_t y) { return 4u * (y / 8u); }

class ScrollTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    road.Load();
  }

  // Ride set-up at the given position: the page layout, the stride, a full view.
  void StartAt(uint16_t y) {
    ResetPageLayout();
    SetMapStride(20);
    viewY = y;
    viewFine = static_cast<int16_t>(y % 8);
    // Deliberately not zero, so that a test can see RenderFullView reset it.
    scrollDelta = -3;
    RenderFullView();
  }

  // `lines` lines from ring offset `start` hold world lines from `worldLine`
  // in their 81 drawn bytes.
  ::testing::AssertionResult LinesHold(uint32_t start, uint32_t worldLine, uint32_t lines) {
    for (int p = 0; p < 4; ++p) {
      const uint8_t* world = road.Planes(p).data();
      for (uint32_t i = 0; i < lines; ++i) {
        const uint32_t line = Ring(start + kLineBytes * i);
        const uint8_t* want = world + (worldLine + i) * kDrawnBytes;
        // The quick comparison works only for a line that doesn't run over the end of the ring. A
        // line that wraps, or one that differs, goes through the byte loop, which can also name
        // the wrong byte.
        if (line + kDrawnBytes <= kPageRingSize &&
            std::memcmp(Plane(p) + line, want, kDrawnBytes) == 0) {
          continue;
        }
        for (uint32_t j = 0; j < kDrawnBytes; ++j) {
          const uint32_t offset = Ring(line + j);
          if (Plane(p)[offset] != want[j]) {
            return ::testing::AssertionFailure()
                   << "offset " << offset << " plane " << p << " (line " << i << " byte " << j
                   << " from " << start << ") should hold world line " << worldLine + i;
          }
        }
      }
    }
    return ::testing::AssertionSuccess();
  }

  ::testing::AssertionResult ViewHolds(uint16_t origin, uint32_t worldLine) {
    return LinesHold(origin, worldLine, kViewLines);
  }
  ::testing::AssertionResult BandHolds(uint16_t origin, uint32_t worldLine) {
    // The band is the four lines just below the origin in memory. The ring size is added first
    // because the origin can be as low as 1, and 1 - 328 would go below zero.
    return LinesHold(origin + kPageRingSize - 4u * kLineBytes, worldLine, 4);
  }

  ::testing::AssertionResult AllViewsHold(uint32_t worldLine) {
    for (uint16_t origin : {PageSet.frontPage, PageSet.backPage, PageSet.cleanPage}) {
      ::testing::AssertionResult result = ViewHolds(origin, worldLine);
      if (!result) return result << " (page " << origin << ")";
    }
    return ::testing::AssertionSuccess();
  }
  ::testing::AssertionResult AllBandsHold(uint32_t worldLine) {
    for (uint16_t origin : {PageSet.frontPage, PageSet.backPage, PageSet.cleanPage}) {
      ::testing::AssertionResult result = BandHolds(origin, worldLine);
      if (!result) return result << " (band of page " << origin << ")";
    }
    return ::testing::AssertionSuccess();
  }

  // Origins Q, Q + 17,056 and Q + 34,112 with Q one more than a multiple of
  // 328, the clean page the highest, the draw page the one just drawn.
  static ::testing::AssertionResult LayoutIsSound() {
    uint16_t sorted[3] = {PageSet.frontPage, PageSet.backPage, PageSet.cleanPage};
    std::sort(sorted, sorted + 3);
    const uint16_t q = sorted[0];
    // A page region is 52 steps of 328 bytes, so the lowest origin takes 52 values, from 1 to 51 x
    // 328 + 1 = 16729. One step further down wraps it to the top of the ring.
    if (q % 328 != 1 || q > 16729 || sorted[1] != q + kPageRegionBytes ||
        sorted[2] != q + 2 * kPageRegionBytes) {
      return ::testing::AssertionFailure()
             << "origins " << sorted[0] << " " << sorted[1] << " " << sorted[2];
    }
    if (PageSet.cleanPage != sorted[2]) return ::testing::AssertionFailure() << "clean not highest";
    if (PageSet.frontPage >= 34112 || PageSet.backPage >= 34112) {
      return ::testing::AssertionFailure() << "front or back at 34,112 or above";
    }
    if (PageSet.drawPage != PageSet.frontPage) return ::testing::AssertionFailure() << "draw page";
    return ::testing::AssertionSuccess();
  }

  FixtureRoad road{20061996};
};

TEST_F(ScrollTest, FullViewAtTheStartPositionReadsTheLastMapRowsAndTheSpareRow) {
  StartAt(kStartViewY);
  EXPECT_EQ(scrollDelta, 0);
  EXPECT_EQ(bandMapRow, 1163 * 20);
  EXPECT_EQ(bandBlockRow, 4);
  EXPECT_EQ(CoarseLine(viewY), 18616u);
  EXPECT_TRUE(AllViewsHold(18616));
  EXPECT_EQ(PageSet.frontPage, 329);
  EXPECT_EQ(PageSet.backPage, 17385);
  EXPECT_EQ(PageSet.cleanPage, 34441);
  EXPECT_EQ(ReadRegister(kGraphics, 0x08), 0xFF);
}

TEST_F(ScrollTest, TheRightMarginOfEveryLineHoldsColumn0OfTheMapRowBelow) {
  StartAt(kStartViewY);
  for (uint32_t i = 0; i < kViewLines; ++i) {
    const uint32_t w = 18616 + i;
    // Byte 80 of a line holds pixels 320 to 323, one block past the 20 visible ones. With a stride
    // of 20 that code is the first of the next map row.
    const uint8_t code = LevelMap[(w / 16 + 1) * 20];
    for (int p = 0; p < 4; ++p) {
      ASSERT_EQ(At(p, static_cast<uint16_t>(PageSet.backPage + kLineBytes * i + 80)),
                road.BlockPixel(code, p, w % 16))
          << "line " << i << " plane " << p;
    }
  }
}

struct FullViewCase {
  uint16_t viewY;
  uint16_t bandMapRow;
  uint16_t bandBlockRow;
};

class FullViewTest : public ScrollTest, public ::testing::WithParamInterface<FullViewCase> {};

TEST_P(FullViewTest, DrawsTheViewFromEveryBlockLineAndSetsTheBandSource) {
  const FullViewCase c = GetParam();
  StartAt(c.viewY);
  EXPECT_EQ(bandMapRow, c.bandMapRow);
  EXPECT_EQ(bandBlockRow, c.bandBlockRow);
  EXPECT_TRUE(AllViewsHold(CoarseLine(c.viewY)));
}

INSTANTIATE_TEST_SUITE_P(BlockLines, FullViewTest,
                         ::testing::Values(FullViewCase{32 * 600, 599 * 20, 12},      // k 0
                                           FullViewCase{32 * 600 + 8, 600 * 20, 0},   // k 4
                                           FullViewCase{32 * 600 + 23, 600 * 20, 4},  // k 8
                                           FullViewCase{32 * 600 + 31, 600 * 20, 8},  // k 12
                                           FullViewCase{kStartViewY, 1163 * 20, 4}));

struct StepCase {
  const char* name;
  uint16_t viewYBefore;
  int16_t delta;
  int16_t viewFineAfter;
  bool crossed;
  uint16_t bandMapRowAfter;
  uint16_t bandBlockRowAfter;
};

class ScrollStepTest : public ScrollTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(ScrollStepTest, MovesTheFineScrollTheBandSourceAndThePages) {
  const StepCase c = GetParam();
  StartAt(c.viewYBefore);
  const PageSetRecord before = PageSet;
  scrollDelta = c.delta;
  ScrollStep();
  EXPECT_EQ(viewY, static_cast<uint16_t>(c.viewYBefore + c.delta));
  EXPECT_EQ(viewFine, c.viewFineAfter);
  EXPECT_EQ(scrollDelta, c.delta);
  EXPECT_EQ(bandMapRow, c.bandMapRowAfter);
  EXPECT_EQ(bandBlockRow, c.bandBlockRowAfter);
  const uint16_t moved = c.crossed ? 328 : 0;
  // Front and back change places on every step, even when standing still; a crossing also lowers
  // all three origins by 328, four lines of 82 bytes.
  EXPECT_EQ(PageSet.frontPage, before.backPage - moved);
  EXPECT_EQ(PageSet.backPage, before.frontPage - moved);
  EXPECT_EQ(PageSet.cleanPage, before.cleanPage - moved);
  EXPECT_TRUE(LayoutIsSound());
  EXPECT_TRUE(AllViewsHold(CoarseLine(viewY)));
  if (!c.crossed) {
    EXPECT_TRUE(AllBandsHold(CoarseLine(viewY) - 4));
  }
  // The bit mask and map mask must be fully open again, or later CPU writes would miss bits or
  // planes.
  EXPECT_EQ(ReadRegister(kGraphics, 0x08), 0xFF);
  EXPECT_EQ(ReadRegister(kSequencer, 0x02), 0x0F);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ScrollStepTest,
    ::testing::Values(StepCase{"StandingStill", kStartViewY, 0, 0, false, 23260, 4},
                      StepCase{"WithinFourLines", kStartViewY + 5, -5, 0, false, 23260, 4},
                      StepCase{"Fine2Delta5", kStartViewY + 2, -5, 5, true, 23260, 0},
                      StepCase{"FullEightHalfLines", kStartViewY, -8, 0, true, 23260, 0},
                      StepCase{"BandBlockRow0", kStartViewY - 8, -1, 7, true, 23240, 12}),
    [](const ::testing::TestParamInfo<StepCase>& tested) { return tested.param.name; });

TEST_F(ScrollTest, TheTopScreenLineFollowsViewYAcrossACoarseStep) {
  StartAt(kStartViewY + 2);
  const uint32_t c0 = CoarseLine(viewY);
  scrollDelta = -5;
  ScrollStep();
  ShowFrontPage();
  const uint16_t start = host.lastScreen.startAddress;
  EXPECT_EQ(start, PageSet.frontPage + 2 * kLineBytes);
  EXPECT_EQ(viewY / 2u, c0 - 2);
  EXPECT_TRUE(LinesHold(start, c0 - 2, 200));
}

TEST_F(ScrollTest, TheLowestPageWrapsToTheEndOfTheRingAndThenBecomesTheCleanPage) {
  StartAt(kStartViewY);
  scrollDelta = -8;
  ScrollStep();
  uint16_t origins[3] = {PageSet.frontPage, PageSet.backPage, PageSet.cleanPage};
  std::sort(origins, origins + 3);
  EXPECT_EQ(origins[0], 1);
  EXPECT_EQ(origins[1], 17057);
  EXPECT_EQ(origins[2], 34113);
  EXPECT_EQ(PageSet.cleanPage, 34113);

  // The band of the page at origin 1 is the last 327 bytes of the ring.
  scrollDelta = 0;
  ScrollStep();
  const uint32_t c0 = CoarseLine(viewY);
  EXPECT_TRUE(LinesHold(50841, c0 - 4, 4));
  EXPECT_TRUE(ViewHolds(1, c0));
  EXPECT_TRUE(LayoutIsSound());

  // Origin 1 drops by 328 and wraps to 50841. The others become 16729 and 33785, so the wrapped
  // page is now the highest and has to take the clean role.
  scrollDelta = -8;
  ScrollStep();
  EXPECT_EQ(PageSet.cleanPage, 50841);
  EXPECT_TRUE(LayoutIsSound());
  // The clean page's view runs past the end of the ring and on at its start.
  EXPECT_TRUE(AllViewsHold(CoarseLine(viewY)));

  // So does the copy of a full view into it, as behind a dialog window.
  viewY = static_cast<uint16_t>(viewY - 64);
  // The page layout isn't reset here, so the clean page still starts at 50841. Moving by 64, a
  // multiple of 8, keeps viewFine valid.
  RenderFullView();
  EXPECT_TRUE(AllViewsHold(CoarseLine(viewY)));
}

TEST_F(ScrollTest, ALongScrollAtRandomSpeedsKeepsEveryPageTheBandsAndTheScreenRight) {
  uint8_t colours[768];
  for (int i = 0; i < 256; ++i) {
    // Red carries the low six bits of the colour number and green the top two, so the number can
    // be read back from the rendered picture: colour 200 has red 8 and green 63, and 8 + 64 x 3 =
    // 200.
    colours[3 * i] = static_cast<uint8_t>(i & 63);
    colours[3 * i + 1] = static_cast<uint8_t>((i >> 6) * 21);
    colours[3 * i + 2] = static_cast<uint8_t>(i * 7 & 63);
  }
  WriteDacRange(0, 256, colours);
  StartAt(kStartViewY);
  std::mt19937 random(1996);
  std::vector<uint8_t> rgb(320 * 200 * 3);
  int frames = 0;
  int crossings = 0;
  int fixUps = 0;
  while (viewY >= 16) {
    const uint16_t before = viewY;
    const uint16_t cleanBefore = PageSet.cleanPage;
    scrollDelta = static_cast<int16_t>(-static_cast<int>(random() % 6));
    ScrollStep();
    ++frames;
    const bool crossed = before / 8 != viewY / 8;
    crossings += crossed;
    // Counts the crossings where the clean page did not simply move down by 328, which means the
    // roles were exchanged because a page wrapped.
    fixUps += crossed &&
              PageSet.cleanPage != static_cast<uint16_t>(Ring(cleanBefore + kPageRingSize - 328));
    const uint32_t c0 = CoarseLine(viewY);
    ASSERT_EQ(viewFine, viewY % 8) << "frame " << frames;
    ASSERT_TRUE(LayoutIsSound()) << "frame " << frames;
    ASSERT_TRUE(AllViewsHold(c0)) << "frame " << frames << " viewY " << viewY;
    if (!crossed) {
      ASSERT_TRUE(AllBandsHold(c0 - 4)) << "frame " << frames;
    }

    ShowFrontPage();
    ASSERT_EQ(host.lastScreen.startAddress, PageSet.frontPage + viewFine / 2 * kLineBytes);
    if (frames % 50 == 0) {
      pc::RenderScreen(host.lastScreen, rgb.data());
      for (uint32_t y = 0; y < 200; ++y) {
        for (uint32_t x = 0; x < 320; ++x) {
          const uint8_t* pixel = &rgb[(y * 320 + x) * 3];
          const int colour = (pixel[0] >> 2) + 64 * ((pixel[1] >> 2) / 21);
          ASSERT_EQ(colour, road.WorldPixel(viewY / 2 + y, x))
              << "screen " << x << "," << y << " frame " << frames;
        }
      }
    }
  }
  // The fixed seed makes the run repeatable. Steps of at most 5 can't skip a coarse line, so going
  // from 4654 to 1 in units of 8 gives 4653 crossings, with a wrap about once in 52 of them.
  EXPECT_GT(frames, 10000);
  EXPECT_GT(crossings, 4600);
  EXPECT_GE(fixUps, crossings / 52 - 1);
}

class DamagedMapTest : public ScrollTest {};

TEST_F(DamagedMapTest, CodesPastTheStoreShowBlock0AndTouchNothingOutsideThePages) {
  const uint32_t row = 1170;
  const uint8_t damaged[] = {224, 225, 239, 240, 254, 255};
  for (uint32_t i = 0; i < sizeof damaged; ++i) road.SetCode(row * 20 + 3 * i, damaged[i]);
  road.Load();
  std::vector<uint8_t> outsideRing[4];
  // Copied before the first drawing, so stray writes by the full view count as well as those by
  // the scroll steps.
  for (int p = 0; p < 4; ++p) outsideRing[p].assign(Plane(p) + kPageRingSize, Plane(p) + 65536);

  StartAt(kStartViewY);
  for (int frame = 0; frame < 40; ++frame) {
    scrollDelta = -4;
    ScrollStep();
  }
  EXPECT_TRUE(AllViewsHold(CoarseLine(viewY)));
  const uint32_t line = row * 16 - CoarseLine(viewY);  // of the damaged row in the views
  for (uint32_t i = 0; i < sizeof damaged; ++i) {
    for (uint32_t y = 0; y < 16; ++y) {
      for (uint32_t x = 0; x < 16; ++x) {
        const uint16_t offset =
            static_cast<uint16_t>(PageSet.cleanPage + kLineBytes * (line + y) + (48 * i + x) / 4);
        ASSERT_EQ(Plane(x % 4)[Ring(offset)], road.BlockPixel(0, x, y)) << "code " << +damaged[i];
      }
    }
  }
  for (int p = 0; p < 4; ++p) {
    EXPECT_TRUE(std::equal(outsideRing[p].begin(), outsideRing[p].end(), Plane(p) + kPageRingSize))
        << "plane " << p;
  }
}

TEST_F(DamagedMapTest, ABandAboveMapRow0ReadsCode0InsteadOfMemoryBeforeTheMap) {
  // viewY 4: the band would come from the row above row 0.
  StartAt(4);
  EXPECT_EQ(bandMapRow, static_cast<uint16_t>(0 - 20));
  scrollDelta = 0;
  ScrollStep();
  const uint32_t bandStart = Ring(PageSet.frontPage + kPageRingSize - 328);
  for (uint32_t line = 0; line < 4; ++line) {
    for (uint32_t x = 0; x < 320; ++x) {
      ASSERT_EQ(Plane(x % 4)[Ring(bandStart + kLineBytes * line + x / 4)],
                road.BlockPixel(0, x % 16, 12 + line))
          << x << "," << line;
    }
  }
}

}  // namespace
}  // namespace display_test
