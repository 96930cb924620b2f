#include "host/desktop/frame_driver.h"

#include <algorithm>
#include <vector>

#include "flow/game.h"
#include "host/core/input_delivery.h"
#include "host/image/png_writer.h"
#include "host/core/trace_line.h"

bool FrameDriver::Open(const FrameDriverSetup& setup, std::string& error) {
  setup_ = setup;
  script_ = ScriptedInput(setup_.script);
  std::stable_sort(setup_.shots.begin(), setup_.shots.end(),
                   [](const ShotRequest& a, const ShotRequest& b) { return a.frame < b.frame; });
  if (!setup_.traceFile.empty()) {
    trace_ = std::fopen(setup_.traceFile.c_str(), "wb");
    if (trace_ == nullptr) {
      error = "cannot write the trace " + setup_.traceFile;
      return false;
    }
  }
  if (!setup_.recordFile.empty() && !recorder_.Open(setup_.recordFile, setup_.recordingHeader)) {
    error = "cannot write the recording " + setup_.recordFile;
    return false;
  }
  return true;
}

void FrameDriver::BeginFrame(uint64_t frame, const pc::Screen& screen) {
  lastBegun_ = frame;
  if (setup_.frames && frame >= *setup_.frames) {
    pc::SwitchOff();
    switchedOffAt_ = frame;
    return;
  }
  WriteTraceLine(frame);
  SaveShots(frame, screen);
  CheckReplayTick(frame);
  script_.DeliverDue(frame, [&](const InputEvent& event) { Deliver(event, frame); });
  for (const InputEvent& event : live_) Deliver(event, frame);
  live_.clear();
  // A window closed while this frame began: the game sees nothing of it.
  if (!pc::IsOn() && !switchedOffAt_) switchedOffAt_ = frame;
}

std::optional<uint64_t> FrameDriver::SessionEnd() const {
  if (switchedOffAt_) return switchedOffAt_;
  if (lastBegun_) return *lastBegun_ + 1;
  return std::nullopt;
}

void FrameDriver::AddLiveEvent(const InputEvent& event) {
  if (setup_.acceptLiveInput) live_.push_back(event);
}

void FrameDriver::WriteTraceLine(uint64_t frame) {
  if (trace_ == nullptr) return;
  std::string line = FormatTraceLine(frame, SnapshotGame());
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), trace_);
}

void FrameDriver::SaveShots(uint64_t frame, const pc::Screen& screen) {
  auto first = std::find_if(setup_.shots.begin(), setup_.shots.end(),
                            [frame](const ShotRequest& shot) { return shot.frame == frame; });
  if (first == setup_.shots.end()) return;
  // The picture at the size the adapter makes it: 320 x 200, or the text mode's 720 x 400.
  std::vector<uint8_t> rgb(size_t{screen.width} * screen.height * 3);
  pc::RenderScreen(screen, rgb.data());
  for (auto shot = first; shot != setup_.shots.end() && shot->frame == frame; ++shot) {
    if (!WritePng(shot->path, rgb.data(), screen.width, screen.height)) {
      problems_ += "cannot write the picture " + shot->path + "\n";
    }
  }
}

void FrameDriver::Deliver(InputEvent event, uint64_t frame) {
  event.frame = frame;
  DeliverInputEvent(event);
  recorder_.Record(event, pc::Now());
}

void FrameDriver::CheckReplayTick(uint64_t frame) {
  auto expected = setup_.expectedTicks.find(frame);
  if (expected == setup_.expectedTicks.end() || replayDiverged_) return;
  if (expected->second != pc::Now()) {
    replayDiverged_ = true;
    problems_ += "the replay left the recorded run at frame " + std::to_string(frame) +
                 " (tick " + std::to_string(pc::Now()) + ", recorded " +
                 std::to_string(expected->second) + ")\n";
  }
}

bool FrameDriver::Finish(std::string& errors) {
  if (trace_ != nullptr) {
    if (std::fclose(trace_) != 0) problems_ += "cannot write the trace " + setup_.traceFile + "\n";
    trace_ = nullptr;
  }
  if (const auto end = SessionEnd()) recorder_.End(*end);
  if (!recorder_.Close()) problems_ += "cannot write the recording " + setup_.recordFile + "\n";
  errors = problems_;
  return problems_.empty();
}
