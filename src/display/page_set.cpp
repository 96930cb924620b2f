// The three pages of the ring: which is shown, which is drawn, which keeps the
// clean playfield; showing a page at the retrace; whole-page latched copies.
#include "display/page_set.h"

#include "display/scroll_renderer.h"
#include "display/vga_ports.h"
#include "display/video_memory.h"
#include "platform/pc.h"

PageSetRecord PageSet{};

namespace {

// Region starts 0, 17,056 and 34,112; the origin is byte 1 of line 4.
constexpr uint16_t kFirstOrigin = 4 * kLineBytes + 1;

constexpr uint8_t kRetraceBits = kStatusDisplayDisabled | kStatusVerticalRetrace;

void WaitForStatus(uint8_t bits, uint8_t wanted) { pc::WaitInputStatus(bits, wanted); }

// A page copy through the latches, four pixels a byte. Both offsets run on
// through 65,535 to 0 as the adapter's address does; the copy never reduces
// them by the ring size.
void CopyPage(uint16_t from, uint16_t to) {
  SetBitMask(kLatchesOnly);
  pc::CopyVideoThroughLatches(from, kPageRegionBytes, {to});
  SetBitMask(kCpuDataOnly);
}

}  // namespace

void ResetPageLayout() {
  PageSet.frontPage = kFirstOrigin;
  PageSet.backPage = kFirstOrigin + kPageRegionBytes;
  PageSet.drawPage = PageSet.backPage;
  PageSet.cleanPage = kFirstOrigin + 2 * kPageRegionBytes;
}

void FlipPages() {
  uint16_t shown = PageSet.backPage;
  PageSet.backPage = PageSet.frontPage;
  PageSet.frontPage = shown;
  PageSet.drawPage = PageSet.backPage;
  ShowFrontPage();
}

void ShowFrontPage() {
  uint16_t start = static_cast<uint16_t>(PageSet.frontPage + (viewFine / 2) * kLineBytes);
  // A horizontal blank outside the vertical retrace, then active display:
  // both halves of the start address are written well before the retrace at
  // which the adapter takes them.
  WaitForStatus(kRetraceBits, kStatusDisplayDisabled);
  WaitForStatus(kRetraceBits, 0);
  pc::OutW(kCrtcIndex, static_cast<uint16_t>((start & 0xFF00) | kStartHighRegister));
  pc::OutW(kCrtcIndex, static_cast<uint16_t>((start & 0x00FF) << 8 | kStartLowRegister));
  WaitForStatus(kStatusVerticalRetrace, kStatusVerticalRetrace);
}

void SelectAllPlanes() { WriteMapMask(kAllPlanes); }

void SetPlaneMask(uint8_t mask) { WriteMapMask(mask); }

void CopyBackToClean() { CopyPage(PageSet.backPage, PageSet.cleanPage); }

void CopyCleanToBack() { CopyPage(PageSet.cleanPage, PageSet.backPage); }
