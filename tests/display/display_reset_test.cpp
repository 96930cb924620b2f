/*
 * Checks that ResetDisplaySubsystem clears the page set, scroll values, saved video mode and both
 * palettes. Everything is first made non-zero, so a value the reset forgets shows up.
 */
#include "display/display_reset.h"

#include <gtest/gtest.h>

#include <cstring>

#include "display/page_set.h"
#include "display/palette.h"
#include "display/scroll_renderer.h"
#include "display/video_mode.h"

namespace {

TEST(ResetDisplaySubsystem, PutsEveryValueOfTheDisplayBackToPowerOn) {
  PageSet = PageSetRecord{1, 2, 3, 4};
  viewY = 5;
  viewFine = 6;
  scrollDelta = -7;
  horizontalFine = 8;
  mapStride = 9;
  bandMapRow = 10;
  bandBlockRow = 11;
  savedVideoMode = 12;
  std::memset(PaletteStaging, 13, sizeof PaletteStaging);
  std::memset(WorkingPalette, 14, sizeof WorkingPalette);

  ResetDisplaySubsystem();

  // The OR is zero only when all four pages are zero, so one check covers them.
  EXPECT_EQ(PageSet.frontPage | PageSet.backPage | PageSet.cleanPage | PageSet.drawPage, 0);
  EXPECT_EQ(viewY, 0);
  EXPECT_EQ(viewFine, 0);
  EXPECT_EQ(scrollDelta, 0);
  EXPECT_EQ(horizontalFine, 0);
  EXPECT_EQ(mapStride, 0);
  EXPECT_EQ(bandMapRow, 0);
  EXPECT_EQ(bandBlockRow, 0);
  EXPECT_EQ(savedVideoMode, 0);
  for (int i = 0; i < 768; ++i) {
    ASSERT_EQ(PaletteStaging[i], 0) << i;
    ASSERT_EQ(WorkingPalette[i], 0) << i;
  }
}

}  // namespace
