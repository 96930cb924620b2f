/*
 * Checks the bookkeeping of the display pages in video memory and the copies between them.
 * ResetPageLayout sets the page offsets in the shared PageSet record; ShowFrontPage then displays
 * the front page shifted by viewFine, and FlipPages swaps front and back first. The clean page
 * keeps a saved picture of the back page, which CopyBackToClean stores and CopyCleanToBack
 * returns. Display tests read the start address and the frame clock, while copy tests fill memory
 * with markers and look where they end up.
 */
#include "display/page_set.h"

#include <gtest/gtest.h>

#include "display/scroll_renderer.h"
#include "display/video_memory.h"
#include "display_fixture.h"
#include "platform/pc.h"

namespace display_test {
namespace {

using PageSetTest = DisplayTest;

TEST_F(PageSetTest, ResetPageLayoutPutsThePagesAtTheStartsOfTheThreeRegions) {
  // Wrong values in every field, so one that the reset skips is noticed.
  PageSet = PageSetRecord{1, 2, 3, 4};
  ResetPageLayout();
  EXPECT_EQ(PageSet.frontPage, 329);
  EXPECT_EQ(PageSet.backPage, 17385);
  EXPECT_EQ(PageSet.drawPage, 17385);
  EXPECT_EQ(PageSet.cleanPage, 34441);
}

struct StartCase {
  int16_t viewFine;
  uint16_t startAddress;
};

class ShowFrontPageTest : public DisplayTest, public ::testing::WithParamInterface<StartCase> {};

// Two steps of viewFine make one line of 82 bytes and an odd step is dropped: 5 gives 329 + 2 * 82
// = 493.
TEST_P(ShowFrontPageTest, ProgramsTheOriginPlusWholeFineLinesAndReturnsAtTheRetraceThatTakesIt) {
  ResetPageLayout();
  viewFine = GetParam().viewFine;
  const uint64_t frame = pc::FrameNumber();
  ShowFrontPage();
  EXPECT_EQ(pc::FrameNumber(), frame + 1);
  EXPECT_TRUE(InVerticalRetrace());
  EXPECT_EQ(host.lastScreen.startAddress, GetParam().startAddress);
  EXPECT_EQ(host.lastScreen.lineOffset, 82);
}

INSTANTIATE_TEST_SUITE_P(FineScroll, ShowFrontPageTest,
                         ::testing::Values(StartCase{0, 329}, StartCase{1, 329}, StartCase{2, 411},
                                           StartCase{5, 493}, StartCase{6, 575},
                                           StartCase{7, 575}));

TEST_F(PageSetTest, ShowFrontPageDuringARetraceWaitsForTheNextOne) {
  ResetPageLayout();
  // Puts the call inside a running retrace. Taking that one as its own would return with the frame
  // number unchanged.
  WaitRetraceStart();
  const uint64_t frame = pc::FrameNumber();
  ShowFrontPage();
  EXPECT_EQ(pc::FrameNumber(), frame + 1);
  EXPECT_EQ(host.lastScreen.startAddress, 329);
}

TEST_F(PageSetTest, ShowFrontPageChangesThePictureOnlyAtTheRetraceItReturnsAt) {
  ResetPageLayout();
  ShowFrontPage();
  PageSet.frontPage = 17385;
  std::vector<uint16_t> shown;
  host.onRetrace = [&](uint64_t, const pc::Screen& screen) {
    shown.push_back(screen.startAddress);
  };
  ShowFrontPage();
  // The callback refers to the local vector, but the host outlives this test body, so it is taken
  // off here.
  host.onRetrace = nullptr;
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), 17385);
  // Each retrace before the last must still show the old page. With a single retrace recorded
  // there is nothing to compare.
  for (size_t i = 0; i + 1 < shown.size(); ++i) EXPECT_EQ(shown[i], 329) << "retrace " << i;
}

TEST_F(PageSetTest, FlipPagesTwiceGivesBackTheSamePagesAndAlwaysDrawsIntoTheHiddenOne) {
  ResetPageLayout();
  viewFine = 0;
  FlipPages();
  EXPECT_EQ(PageSet.frontPage, 17385);
  EXPECT_EQ(PageSet.backPage, 329);
  EXPECT_EQ(PageSet.drawPage, 329);
  EXPECT_EQ(host.lastScreen.startAddress, 17385);
  FlipPages();
  EXPECT_EQ(PageSet.frontPage, 329);
  EXPECT_EQ(PageSet.backPage, 17385);
  EXPECT_EQ(PageSet.drawPage, 17385);
  EXPECT_EQ(PageSet.cleanPage, 34441);
  EXPECT_EQ(host.lastScreen.startAddress, 329);
}

TEST_F(PageSetTest, PlaneMasksReachTheSequencer) {
  SetPlaneMask(0x05);
  EXPECT_EQ(ReadRegister(kSequencer, 0x02), 0x05);
  SelectAllPlanes();
  EXPECT_EQ(ReadRegister(kSequencer, 0x02), 0x0F);
}

class PageCopyTest : public DisplayTest {
 protected:
  void SetUp() override {
    DisplayTest::SetUp();
    FillWithMarkers();
  }
  // All four planes of offsets [first, last] hold the markers of the offsets
  // `shift` bytes before them (16-bit arithmetic), or their own when shift is 0.
  ::testing::AssertionResult HoldMarkers(uint32_t first, uint32_t last, uint32_t shift) const {
    for (uint32_t offset = first; offset <= last; ++offset) {
      // The cast wraps below zero, and the one in At wraps above 65,535, so callers may pass
      // ranges running past the end: 65,536 means offset 0.
      uint16_t from = static_cast<uint16_t>(offset - shift);
      for (int plane = 0; plane < 4; ++plane) {
        if (At(plane, static_cast<uint16_t>(offset)) != Marker(plane, from)) {
          return ::testing::AssertionFailure() << "offset " << offset << " plane " << plane;
        }
      }
    }
    return ::testing::AssertionSuccess();
  }
};

TEST_F(PageCopyTest, CopyBackToCleanAfterResetWritesOffsets34441To51496) {
  ResetPageLayout();
  CopyBackToClean();
  // The two pages lie 17,056 bytes apart, and markers that far apart always differ, so a byte that
  // was not copied is caught.
  EXPECT_TRUE(HoldMarkers(34441, 51496, 34441 - 17385));
  EXPECT_TRUE(HoldMarkers(0, 34440, 0));
  EXPECT_TRUE(HoldMarkers(51497, 65535, 0));
  // Index 8 is the VGA's bit mask. Anything but 0xFF would keep later writes from changing all
  // bits of a pixel.
  EXPECT_EQ(ReadRegister(kGraphics, 0x08), 0xFF);
}

TEST_F(PageCopyTest, PageCopiesRunOnThroughTheEndOfVideoMemoryNotTheEndOfTheRing) {
  // The layout at its highest: Q = 16,729, the clean page 50,841, whose
  // 17,056 bytes end 2,361 bytes past 65,535.
  PageSet = PageSetRecord{16729, 33785, 50841, 33785};
  CopyBackToClean();
  EXPECT_TRUE(HoldMarkers(50841, 65535, 50841 - 33785));
  EXPECT_TRUE(HoldMarkers(65536, 65536 + 2360, 50841 - 33785));
  // The rest, the back page that was read included, keeps its own markers.
  EXPECT_TRUE(HoldMarkers(2361, 50840, 0));
}

TEST_F(PageCopyTest, CopyCleanToBackBringsBackWhatCopyBackToCleanSaved) {
  for (PageSetRecord layout :
       {PageSetRecord{329, 17385, 34441, 17385}, PageSetRecord{33785, 16729, 50841, 16729}}) {
    // The round before left shifted markers in its clean page, so memory is filled afresh.
    FillWithMarkers();
    PageSet = layout;
    CopyBackToClean();
    // The screen draws over the back page ...
    for (uint16_t n = 0; n < kPageRegionBytes; ++n) {
      pc::WriteVideo(static_cast<uint16_t>(layout.backPage + n), 0xEE);
    }
    // ... and takes the saved page back.
    CopyCleanToBack();
    // Shift 0 asks for the back page's own markers, so any 0xEE that was not overwritten fails. In
    // the second layout the saved page wraps past 65,535, so the way back is tested across the
    // wrap too.
    EXPECT_TRUE(HoldMarkers(layout.backPage, layout.backPage + kPageRegionBytes - 1u, 0))
        << "back page " << layout.backPage;
  }
}

}  // namespace
}  // namespace display_test
