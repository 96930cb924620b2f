// The cost of riding: a whole test ride from the start to the rider at rest
// behind the finish, the game's work and the PC's, with a host that never
// turns the picture into pixels. The per-frame counter divides it by the
// frames ridden.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/pc.h"
#include "ride/play_ride.h"
#include "ride/ride_state.h"
#include "test_ride.h"

namespace {

// Switches the PC off once the rider has come to rest, before the end wait.
class RideHost : public pc::Host {
 public:
  void OnRetrace(uint64_t, const pc::Screen&) override {
    if (!riding) return;
    ++frames;
    if (RideState.progress == 99 && RideState.speed == 0) pc::SwitchOff();
  }
  void OnConsoleOutput(char) override {}

  bool riding = false;
  uint64_t frames = 0;
};

void BM_WholeTestRide(benchmark::State& state) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zepo-ride-bench";
  std::filesystem::create_directories(dir);
  uint64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    RideHost host;
    PrepareTestRide(host, dir.string(), ZEPO_BUILD_DIR);
    host.riding = true;
    state.ResumeTiming();
    try {
      PlayRide();
    } catch (const pc::PowerOff&) {
    }
    frames = host.frames;
  }
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["progress"] = RideState.progress;
  state.counters["per_frame"] = benchmark::Counter(
      static_cast<double>(frames),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WholeTestRide)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
