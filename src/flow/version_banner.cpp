/*
 * Prints the banner character by character and holds it for a fixed number of retraces; it must
 * run while the text mode is still set.
 */
#include "flow/version_banner.h"

#include "display/video_mode.h"
#include "flow/game.h"
#include "platform/pc.h"

const char kVersionBanner[] =
    "Die Zepo V1.00  vom 12.03.1996  17.30 Uhr  \n"
    "Programmierung: Das Die-Zepo-Team\n";

namespace {

// Three seconds at 70 retraces a second.
constexpr int kBannerRetraces = 210;

}  // namespace

void ShowVersionBanner() {
  currentScreen = GameScreen::kBanner;
  for (const char* c = kVersionBanner; *c != '\0'; ++c) {
    pc::DosPutChar(*c);
    // A line feed alone moves down without returning to column 0.
    if (*c == '\n') pc::DosPutChar('\r');
  }
  for (int i = 0; i < kBannerRetraces; ++i) WaitRetraceStart();
}
