// Speed of the PC where the game leans on it hardest: turning a picture into
// host pixels every frame (the text screen's too), and waiting for the retrace,
// by reads and by the status wait.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/pc.h"

namespace {

class IdleHost : public pc::Host {
 public:
  void OnRetrace(uint64_t, const pc::Screen& screen) override { last = screen; }
  void OnConsoleOutput(char) override {}
  pc::Screen last{};
};

void PowerOnIdle(IdleHost& host) {
  pc::Config config;
  config.currentDirectory = ".";
  pc::PowerOn(config, host);
}

void WaitRetraceStart() {
  while (pc::In(0x3DA) & 0x08) {
  }
  while (!(pc::In(0x3DA) & 0x08)) {
  }
}

// A full picture in the game's mode: 82-byte lines, every pixel different
// from its neighbours, a palette of 256 colours.
void BM_RenderScreen(benchmark::State& state) {
  IdleHost host;
  PowerOnIdle(host);
  pc::BiosSetVideoMode(0x13);
  pc::OutW(0x3D4, 0x2913);
  for (uint32_t offset = 0; offset < 65536; ++offset) {
    pc::WriteVideo(static_cast<uint16_t>(offset), static_cast<uint8_t>(offset * 13));
  }
  pc::OutW(0x3D4, 0x490D);
  pc::OutW(0x3D4, 0x010C);
  WaitRetraceStart();
  std::vector<uint8_t> rgb(320 * 200 * 3);
  for (auto _ : state) {
    pc::RenderScreen(host.last, rgb.data());
    benchmark::DoNotOptimize(rgb.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RenderScreen)->Unit(benchmark::kMicrosecond);

// The text screen: every cell a character in colours of its own, turned into
// the 720 x 400 picture with the cursor lit.
void BM_RenderTextScreen(benchmark::State& state) {
  IdleHost host;
  PowerOnIdle(host);
  for (uint16_t cell = 0; cell < 80 * 25; ++cell) {
    pc::OutW(0x3C4, 0x0102);
    pc::WriteVideo(static_cast<uint16_t>(cell * 2), static_cast<uint8_t>(0x20 + cell % 224));
    pc::OutW(0x3C4, 0x0202);
    pc::WriteVideo(static_cast<uint16_t>(cell * 2), static_cast<uint8_t>(cell % 128));
  }
  WaitRetraceStart();
  std::vector<uint8_t> rgb(pc::kLargestPictureBytes);
  for (auto _ : state) {
    pc::RenderScreen(host.last, rgb.data());
    benchmark::DoNotOptimize(rgb.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RenderTextScreen)->Unit(benchmark::kMicrosecond);

// One minute of emulated time, 4,200 frames, of a loop that only waits.
void BM_EmulatedMinuteOfRetraceWaits(benchmark::State& state) {
  IdleHost host;
  for (auto _ : state) {
    PowerOnIdle(host);
    for (int frame = 0; frame < 4200; ++frame) WaitRetraceStart();
    benchmark::DoNotOptimize(host.last.version);
  }
}
BENCHMARK(BM_EmulatedMinuteOfRetraceWaits)->Unit(benchmark::kMillisecond);

// The same minute through the PC's status wait, as the game waits.
void BM_EmulatedMinuteOfStatusWaits(benchmark::State& state) {
  IdleHost host;
  for (auto _ : state) {
    PowerOnIdle(host);
    for (int frame = 0; frame < 4200; ++frame) {
      pc::WaitInputStatus(0x08, 0x00);
      pc::WaitInputStatus(0x08, 0x08);
    }
    benchmark::DoNotOptimize(host.last.version);
  }
}
BENCHMARK(BM_EmulatedMinuteOfStatusWaits)->Unit(benchmark::kMillisecond);

}  // namespace
