// The ride's one static record and the page state latched for erasing.
#include "ride/ride_state.h"

#include "display/page_set.h"
#include "display/scroll_renderer.h"

RideStateRecord RideState;
RestoreStateRecord RestoreState;

void LatchPageState() {
  RestoreState.frontPage = PageSet.frontPage;
  RestoreState.cleanPage = PageSet.cleanPage;
  RestoreState.viewFine = viewFine;
  RestoreState.horizontalFine = horizontalFine;
}
