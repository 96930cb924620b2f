/*
 * Copies the page offsets and fine scroll into RestoreState, which fixes where CopyCleanRect later
 * erases.
 */
#include "sprites/erase_latch.h"

#include "display/page_set.h"
#include "display/scroll_renderer.h"

RestoreStateRecord RestoreState;

void LatchPageState() {
  RestoreState.frontPage = PageSet.frontPage;
  RestoreState.cleanPage = PageSet.cleanPage;
  RestoreState.viewFine = viewFine;
  RestoreState.horizontalFine = horizontalFine;
}
