#include "host/headless/headless_host.h"

#include <cstdio>

void HeadlessHost::OnRetrace(uint64_t frame, const pc::Screen& screen) {
  driver_.BeginFrame(frame, screen);
}

void HeadlessHost::OnConsoleOutput(char c) { std::fputc(c, stdout); }
