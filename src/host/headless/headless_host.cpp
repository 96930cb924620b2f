#include "host/headless/headless_host.h"

#include <cstdio>

#include "host/desktop/file_kept_notice.h"

void HeadlessHost::OnRetrace(uint64_t frame, const pc::Screen& screen) {
  driver_.BeginFrame(frame, screen);
}

void HeadlessHost::OnConsoleOutput(char c) { std::fputc(c, stdout); }

void HeadlessHost::OnFileKept(const std::string& path, const std::string& reason) {
  TellFileKept(path, reason);
}
