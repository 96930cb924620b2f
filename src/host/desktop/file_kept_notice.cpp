/*
 * Builds the notice of a kept file apart from printing it, so the text can be had without writing
 * to standard error.
 */
#include "host/desktop/file_kept_notice.h"

#include <cstdio>

#include "host/core/printable_text.h"

std::string FileKeptNotice(const std::string& path, const std::string& reason) {
  return "die-zepo: " + Printable(path) + " is kept as it is (" + reason +
         "); what the game would have written there is not saved";
}

void TellFileKept(const std::string& path, const std::string& reason) {
  std::fprintf(stderr, "%s\n", FileKeptNotice(path, reason).c_str());
}
