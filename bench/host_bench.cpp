// The cost of the runs the tests and tools make: a full headless test ride
// as the program makes it (power-on, title, instructions, the ride to its
// rest, the result and the highscore screens; its trace written), and saving
// one picture of it as a PNG shot.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/core/host_options.h"
#include "host/desktop/frame_driver.h"
#include "host/desktop/run_plan.h"
#include "host/headless/headless_host.h"
#include "host/image/png_writer.h"
#include "platform/pc.h"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr uint64_t kTestRideFrames = 11900;
constexpr uint64_t kShotFrame = 2500;  // late in the first stretch of the ride

// Into the ride from the title, and a key that leaves its result screen.
const char kTestRideInput[] =
    "100 key down enter\n104 key up enter\n"
    "260 key down esc\n264 key up esc\n"
    "11700 key tap enter\n";

fs::path PrepareGameDirectory(const std::string& name) {
  const fs::path folder = fs::temp_directory_path() / ("zepo-bench-" + name);
  fs::remove_all(folder);
  fs::create_directories(folder / "game");
  fs::copy(fs::path(ZEPO_BUILD_DIR) / "DATA", folder / "game" / "DATA",
           fs::copy_options::recursive);
  std::ofstream(folder / "input.txt") << kTestRideInput;
  return folder;
}

RunPlan TestRidePlan(const fs::path& folder, uint64_t frames) {
  const std::vector<std::string> args = {"--headless",
                                         "--dir",
                                         (folder / "game").string(),
                                         "--input",
                                         (folder / "input.txt").string(),
                                         "--trace",
                                         (folder / "trace.jsonl").string(),
                                         "--frames",
                                         std::to_string(frames),
                                         "/Radfahrt"};
  RunPlan plan;
  std::string error;
  if (!PlanRun(ParseHostOptions(args).options, pc::DosTime{0, 0, 0, 0}, plan, error)) {
    plan.warning = error;
  }
  return plan;
}

void BM_HeadlessTestRide(benchmark::State& state) {
  const fs::path folder = PrepareGameDirectory("test-ride");
  const RunPlan plan = TestRidePlan(folder, kTestRideFrames);
  for (auto _ : state) {
    FrameDriver driver;
    std::string problems;
    if (!driver.Open(plan.driver, problems)) state.SkipWithError(problems.c_str());
    HeadlessHost host(driver);
    RunGameOnPc(plan, host);
    if (!driver.Finish(problems)) state.SkipWithError(problems.c_str());
  }
  state.counters["frames"] = static_cast<double>(kTestRideFrames);
  state.counters["per_frame"] = benchmark::Counter(
      static_cast<double>(kTestRideFrames),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  fs::remove_all(folder);
}
BENCHMARK(BM_HeadlessTestRide)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The picture of a frame of the ride, as --shot takes it.
class PictureHost : public pc::Host {
 public:
  explicit PictureHost(FrameDriver& driver) : driver_(driver) {}
  void OnRetrace(uint64_t frame, const pc::Screen& screen) override {
    driver_.BeginFrame(frame, screen);
    if (frame == kShotFrame) pc::RenderScreen(screen, rgb.data());
  }
  void OnConsoleOutput(char) override {}
  std::vector<uint8_t> rgb = std::vector<uint8_t>(kWidth * kHeight * 3);

 private:
  FrameDriver& driver_;
};

void BM_WritePngShot(benchmark::State& state) {
  const fs::path folder = PrepareGameDirectory("shot");
  const RunPlan plan = TestRidePlan(folder, kShotFrame + 1);
  FrameDriver driver;
  std::string problems;
  if (!driver.Open(plan.driver, problems)) state.SkipWithError(problems.c_str());
  PictureHost host(driver);
  RunGameOnPc(plan, host);
  driver.Finish(problems);
  const std::string path = (folder / "shot.png").string();
  for (auto _ : state) {
    if (!WritePng(path, host.rgb.data(), kWidth, kHeight)) state.SkipWithError("cannot write");
  }
  state.counters["bytes"] = static_cast<double>(fs::file_size(path));
  fs::remove_all(folder);
}
BENCHMARK(BM_WritePngShot)->Unit(benchmark::kMillisecond);

}  // namespace
