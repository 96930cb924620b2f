// The page state latched in each frame, so that the next frame erases exactly
// the bytes drawn into the page it is about to draw again.
#include "display/page_set.h"
#include "display/scroll_renderer.h"
#include "ride/ride_state.h"

void LatchPageState() {
  RestoreState.frontPage = PageSet.frontPage;
  RestoreState.cleanPage = PageSet.cleanPage;
  RestoreState.viewFine = viewFine;
  RestoreState.horizontalFine = horizontalFine;
}
