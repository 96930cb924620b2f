/*
 * Passes each retrace straight to the driver, with no drawing or waiting.
 */
#include "host/headless/headless_host.h"

void HeadlessHost::OnRetrace(uint64_t frame, const pc::Screen& screen) {
  driver().BeginFrame(frame, screen);
}
