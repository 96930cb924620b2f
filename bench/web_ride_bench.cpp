// The whole test ride of ride_bench, built as the browser's WebAssembly and
// run by node: the game's work and the PC's, with a host that yields to the
// JavaScript event loop at every retrace (the page's host yields at nearly
// every one: whenever its next frame is not due yet). It prints
// the game's own time a frame (between yields) and the time a yield takes
// (unwinding the stack to the event loop and rewinding it), to set beside
// ride_bench's per_frame of the native build.
//
//   node web_ride_bench.js NATIVE_BUILD_DIR
#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/pc.h"
#include "ride/play_ride.h"
#include "ride/ride_state.h"
#include "test_ride.h"

// One turn of the event loop, as short as JavaScript has it: the stack is
// unwound, a resolved promise lets it be rewound at once.
EM_ASYNC_JS(void, YieldToEventLoop, (), { await Promise.resolve(); });

namespace {

// Ends the program once the rider has come to rest, before the end wait: a
// build without exceptions cannot unwind the ride, and needs not.
class YieldingRideHost : public pc::Host {
 public:
  void OnRetrace(uint64_t, const pc::Screen&) override {
    if (!riding) return;
    const double arrived = emscripten_get_now();
    if (frames > 0) gameMillis += arrived - resumed;
    ++frames;
    if (RideState.progress == 99 && RideState.speed == 0) Report();
    YieldToEventLoop();
    resumed = emscripten_get_now();
    yieldMillis += resumed - arrived;
  }
  void OnConsoleOutput(char) override {}

  bool riding = false;

 private:
  void Report() {
    const double counted = static_cast<double>(frames - 1);
    std::printf("web_ride_bench: frames=%llu progress=%d per_frame=%.2fus yield_per_frame=%.2fus\n",
                static_cast<unsigned long long>(frames), RideState.progress,
                1000.0 * gameMillis / counted, 1000.0 * yieldMillis / counted);
    std::fflush(stdout);
    emscripten_force_exit(0);
  }

  uint64_t frames = 0;
  double resumed = 0;
  double gameMillis = 0;
  double yieldMillis = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: node web_ride_bench.js NATIVE_BUILD_DIR\n");
    return 2;
  }
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "zepo-web-ride-bench";
  std::filesystem::create_directories(dir);
  static YieldingRideHost host;
  PrepareTestRide(host, dir.string(), argv[1]);
  host.riding = true;
  PlayRide();
  std::fprintf(stderr, "web_ride_bench: the ride ended before the rider came to rest\n");
  return 1;
}
