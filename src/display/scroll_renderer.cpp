// The playfield renderer. Three pages of the ring hold the road; the display
// start address does the fine scroll, the page origins move four lines up the
// ring at every coarse step, and only the band of four lines above the view is
// drawn each frame, into all three pages at once, through the latches.
#include "display/scroll_renderer.h"

#include <utility>

#include "base/level_map.h"
#include "display/page_set.h"
#include "display/vga_ports.h"
#include "display/video_memory.h"

uint16_t viewY = 0;
int16_t viewFine = 0;
int16_t scrollDelta = 0;
int16_t horizontalFine = 0;
uint16_t mapStride = 0;
uint16_t bandMapRow = 0;
uint16_t bandBlockRow = 0;

namespace {

constexpr uint16_t kBandLines = 4;
constexpr uint16_t kBandBytes = kBandLines * kLineBytes;  // 328: one coarse step
constexpr uint16_t kBlockLines = 16;
constexpr uint16_t kBlockLineBytes = 4;
constexpr uint16_t kViewLines = 204;
// Bytes 0..79 from the origin are the 320 pixels, byte 80 the right margin,
// filled from the map entry after column 19.
constexpr uint16_t kDrawnBytes = 81;
constexpr uint16_t kBandBlocks = 21;
constexpr uint16_t kFullViewBytes = (kViewLines - 1) * kLineBytes + kDrawnBytes;  // 16,727
constexpr int kFineSteps = 8;  // half lines in one coarse step

// The store holds blocks 0 to 223. A higher map code comes only from a damaged
// level file; it is drawn as block 0, so that every source offset stays inside
// the store.
uint16_t BlockSource(uint8_t code) {
  if (code >= kBlockCount) code = 0;
  return static_cast<uint16_t>(kBlockStoreOffset + kBlockBytes * code);
}

// The renderer reads one entry past column 19 in every line and the spare row
// below the last one; an index past the map's storage reads as code 0.
uint8_t MapCode(uint16_t index) { return index < sizeof LevelMap ? LevelMap[index] : 0; }

uint16_t RingOffset(uint32_t offset) {
  return static_cast<uint16_t>(offset >= kPageRingSize ? offset - kPageRingSize : offset);
}

// How many of bytes from target on (an offset below twice the ring size) stay
// in one piece of the ring: up to its end, where RingOffset starts again at 0.
uint16_t BytesBeforeRingEnd(uint32_t target, uint16_t bytes) {
  if (target >= kPageRingSize || target + bytes <= kPageRingSize) return bytes;
  return static_cast<uint16_t>(kPageRingSize - target);
}

// Four lines up the ring; an offset that would go below 0 continues at its end.
uint16_t FourLinesUp(uint16_t offset) {
  return offset < kBandBytes ? static_cast<uint16_t>(offset + kPageRingSize - kBandBytes)
                             : static_cast<uint16_t>(offset - kBandBytes);
}

// A page's top band begins four lines above its origin.
uint16_t BandStart(uint16_t origin) { return FourLinesUp(origin); }

uint16_t LowestBandStart() {
  uint16_t lowest = BandStart(PageSet.frontPage);
  uint16_t back = BandStart(PageSet.backPage);
  uint16_t clean = BandStart(PageSet.cleanPage);
  if (back < lowest) lowest = back;
  if (clean < lowest) lowest = clean;
  return lowest;
}

// One byte column of the full view into the back page: from block line
// firstBlockLine of the first map row to its end, then whole blocks, then the
// first lines of the last block, 204 lines in all.
void DrawViewColumn(uint16_t column, uint16_t firstEntry, uint16_t firstBlockLine) {
  uint16_t destination = static_cast<uint16_t>(PageSet.backPage + column);
  uint16_t entry = static_cast<uint16_t>(firstEntry + column / kBlockLineBytes);
  uint16_t blockLine = firstBlockLine;
  uint16_t linesLeft = kViewLines;
  while (linesLeft > 0) {
    uint16_t run = static_cast<uint16_t>(kBlockLines - blockLine);
    if (run > linesLeft) run = linesLeft;
    uint16_t source = static_cast<uint16_t>(BlockSource(MapCode(entry)) +
                                            kBlockLineBytes * blockLine + column % kBlockLineBytes);
    for (uint16_t line = 0; line < run; ++line) {
      pc::ReadVideo(source);
      pc::WriteVideo(destination, 0);
      source = static_cast<uint16_t>(source + kBlockLineBytes);
      destination = static_cast<uint16_t>(destination + kLineBytes);
    }
    linesLeft = static_cast<uint16_t>(linesLeft - run);
    blockLine = 0;
    entry = static_cast<uint16_t>(entry + mapStride);
  }
}

// The drawn bytes of the back page into the front page, and into the clean
// page, whose lines continue at the start of the ring when they pass its end.
void CopyViewToFrontAndClean() {
  uint16_t back = PageSet.backPage;
  uint16_t front = PageSet.frontPage;
  uint16_t clean = PageSet.cleanPage;
  uint16_t left = kFullViewBytes;
  while (left > 0) {
    const uint16_t run = BytesBeforeRingEnd(clean, left);
    pc::CopyVideoThroughLatches(back, run, {front, clean});
    back = static_cast<uint16_t>(back + run);
    front = static_cast<uint16_t>(front + run);
    clean = RingOffset(uint32_t{clean} + run);
    left = static_cast<uint16_t>(left - run);
  }
}

// The role fix-up: once the lowest page has wrapped to the top of the ring it
// is the highest, and the clean page must always be the highest of the three.
void KeepCleanPageHighest() {
  uint16_t& higher = PageSet.frontPage > PageSet.backPage ? PageSet.frontPage : PageSet.backPage;
  if (higher >= PageSet.cleanPage) std::swap(higher, PageSet.cleanPage);
}

void MoveBandSourceUp() {
  int blockRow = static_cast<int>(bandBlockRow) - kBandLines;
  if (blockRow < 0) {
    blockRow += kBlockLines;
    bandMapRow = static_cast<uint16_t>(bandMapRow - mapStride);
  }
  bandBlockRow = static_cast<uint16_t>(blockRow);
}

}  // namespace

void SetMapStride(uint16_t stride) { mapStride = stride; }

void RenderFullView() {
  scrollDelta = 0;
  uint16_t coarse = static_cast<uint16_t>(viewY / kFineSteps);
  uint16_t firstBlockLine = static_cast<uint16_t>(kBandLines * (coarse % kBandLines));
  uint16_t firstEntry = static_cast<uint16_t>(mapStride * (viewY / (kFineSteps * kBandLines)));
  if (firstBlockLine >= kBandLines) {
    bandMapRow = firstEntry;
    bandBlockRow = static_cast<uint16_t>(firstBlockLine - kBandLines);
  } else {
    bandMapRow = static_cast<uint16_t>(firstEntry - mapStride);
    bandBlockRow = kBlockLines - kBandLines;
  }
  SetBitMask(kLatchesOnly);
  for (uint16_t column = 0; column < kDrawnBytes; ++column) {
    DrawViewColumn(column, firstEntry, firstBlockLine);
  }
  CopyViewToFrontAndClean();
  SetBitMask(kCpuDataOnly);
}

void ScrollStep() {
  WriteMapMask(kAllPlanes);
  SetBitMask(kLatchesOnly);
  if (scrollDelta < 0) {
    int16_t amount = static_cast<int16_t>(-scrollDelta);
    viewY = static_cast<uint16_t>(viewY - amount);
    viewFine = static_cast<int16_t>(viewFine - amount);
    if (viewFine >= 0) {
      RenderTopBand();
    } else {
      viewFine = static_cast<int16_t>(viewFine + kFineSteps);
      RenderTopBand();
      MoveBandSourceUp();
      MovePagesUp();
    }
  }
  if (scrollDelta == 0) RenderTopBand();
  SetBitMask(kCpuDataOnly);
  KeepCleanPageHighest();
  std::swap(PageSet.frontPage, PageSet.backPage);
  PageSet.drawPage = PageSet.frontPage;
}

void RenderTopBand() {
  uint16_t bandStart = LowestBandStart();
  for (uint16_t block = 0; block < kBandBlocks; ++block) {
    uint16_t source = static_cast<uint16_t>(BlockSource(MapCode(bandMapRow + block)) +
                                            kBlockLineBytes * bandBlockRow);
    uint16_t bytes = block + 1 < kBandBlocks ? kBlockLineBytes : 1;
    for (uint16_t line = 0; line < kBandLines; ++line) {
      for (uint16_t byte = 0; byte < bytes;) {
        uint32_t target = bandStart + kLineBytes * line + kBlockLineBytes * block + byte;
        uint16_t run = static_cast<uint16_t>(bytes - byte);
        run = BytesBeforeRingEnd(target, run);
        run = BytesBeforeRingEnd(target + kPageRegionBytes, run);
        run = BytesBeforeRingEnd(target + 2 * kPageRegionBytes, run);
        pc::CopyVideoThroughLatches(static_cast<uint16_t>(source + kBlockLineBytes * line + byte),
                                    run,
                                    {RingOffset(target), RingOffset(target + kPageRegionBytes),
                                     RingOffset(target + 2 * kPageRegionBytes)});
        byte = static_cast<uint16_t>(byte + run);
      }
    }
  }
}

void MovePagesUp() {
  PageSet.frontPage = FourLinesUp(PageSet.frontPage);
  PageSet.backPage = FourLinesUp(PageSet.backPage);
  PageSet.cleanPage = FourLinesUp(PageSet.cleanPage);
}
