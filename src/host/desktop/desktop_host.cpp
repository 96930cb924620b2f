/*
 * Sends the PC's console characters to standard output unchanged and the notice of a kept file to
 * standard error, its path made printable first.
 */
#include "host/desktop/desktop_host.h"

#include <cstdio>

#include "host/core/printable_text.h"

void DesktopHost::OnConsoleOutput(char c) { std::fputc(c, stdout); }

void DesktopHost::OnFileKept(const std::string& path, const std::string& reason) {
  std::fprintf(stderr,
               "die-zepo: %s is kept as it is (%s); what the game would have written there is "
               "not saved\n",
               Printable(path).c_str(), reason.c_str());
}
