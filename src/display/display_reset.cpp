// The display engine's static state back to what it holds at power-on.
#include "display/display_reset.h"

#include <cstring>

#include "display/page_set.h"
#include "display/palette.h"
#include "display/scroll_renderer.h"
#include "display/video_mode.h"

void ResetDisplaySubsystem() {
  PageSet = PageSetRecord{};
  viewY = 0;
  viewFine = 0;
  scrollDelta = 0;
  horizontalFine = 0;
  mapStride = 0;
  bandMapRow = 0;
  bandBlockRow = 0;
  std::memset(PaletteStaging, 0, sizeof PaletteStaging);
  std::memset(WorkingPalette, 0, sizeof WorkingPalette);
  savedVideoMode = 0;
}
