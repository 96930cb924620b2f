// The renderer's cost on the PC: one scroll step (the band of four lines into
// three pages, the page moves and the role exchange) and one full view (at
// ride start and behind every dialog window), over a road of random blocks.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <random>

#include "base/level_map.h"
#include "base/staging_buffer.h"
#include "display/block_store.h"
#include "display/display_reset.h"
#include "display/page_set.h"
#include "display/scroll_renderer.h"
#include "display/video_mode.h"
#include "platform/pc.h"

namespace {

constexpr uint16_t kStartViewY = 37232;
constexpr uint16_t kLowestViewY = 16;

class QuietHost : public pc::Host {
 public:
  void OnRetrace(uint64_t, const pc::Screen&) override {}
  void OnConsoleOutput(char) override {}
};

QuietHost host;

void PowerOnWithRandomRoad() {
  ResetDisplaySubsystem();
  pc::Config config;
  config.currentDirectory = std::filesystem::temp_directory_path().string();
  pc::PowerOn(config, host);
  EnterGameVideoMode();
  std::mt19937 random(1996);
  for (uint8_t& pixel : StagingBuffer) pixel = static_cast<uint8_t>(random());
  CopyBlocksToVideo();
  for (uint8_t& code : LevelMap) code = static_cast<uint8_t>(random() % 224);
  ResetPageLayout();
  SetMapStride(20);
}

void StartAtTheBeginning() {
  viewY = kStartViewY;
  viewFine = 0;
  RenderFullView();
}

void BM_ScrollStep(benchmark::State& state) {
  PowerOnWithRandomRoad();
  StartAtTheBeginning();
  std::mt19937 random(70);
  int16_t deltas[256];
  for (int16_t& delta : deltas) delta = static_cast<int16_t>(-static_cast<int>(random() % 6));
  uint8_t frame = 0;
  for (auto _ : state) {
    if (viewY < kLowestViewY) {
      state.PauseTiming();
      StartAtTheBeginning();
      state.ResumeTiming();
    }
    scrollDelta = deltas[frame++];
    ScrollStep();
  }
}
BENCHMARK(BM_ScrollStep);

void BM_RenderFullView(benchmark::State& state) {
  PowerOnWithRandomRoad();
  viewY = kStartViewY;
  for (auto _ : state) {
    RenderFullView();
    viewY = static_cast<uint16_t>(viewY > 1000 ? viewY - 8 : kStartViewY);
  }
}
BENCHMARK(BM_RenderFullView);

}  // namespace
