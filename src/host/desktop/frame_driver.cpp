/*
 * Takes a session from Open through one BeginFrame per retrace to Finish. Each frame first
 * observes the game (ghost, kept ride, trace, pictures, replay check) and only then delivers
 * input, scripted events before live ones. Delivered events go into both the recording file and
 * the session's own recording, from which kept rides are written. Problems met on the way are
 * collected and reported by Finish.
 */
#include "host/desktop/frame_driver.h"

#include <algorithm>
#include <vector>

#include "flow/game.h"
#include "host/core/input_delivery.h"
#include "host/core/trace_line.h"
#include "host/image/png_writer.h"

bool FrameDriver::Open(const FrameDriverSetup& setup, std::string& error) {
  setup_ = setup;
  if (setup_.ghost) {
    ghost_.emplace(std::move(*setup_.ghost));
    // A moved-from optional still holds a value, so it is emptied by hand.
    setup_.ghost.reset();
  }
  session_.Start(setup_.recordingHeader);
  script_ = ScriptedInput(setup_.script);
  // SaveShots relies on shots of one frame standing together; the stable sort also keeps their
  // given order.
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
  // The limit is the first frame not played: with 100, frame 100 switches the PC off and gets no
  // trace line, picture or input.
  if (setup_.frames && frame >= *setup_.frames) {
    pc::SwitchOff();
    switchedOffAt_ = frame;
    return;
  }
  const GameSnapshot game = SnapshotGame();
  FollowGhost(frame);
  // Runs before this frame's input is delivered, so the kept recording ends with the input of
  // earlier frames.
  KeepRideEnteringTable(frame, game);
  WriteTraceLine(frame, game);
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
  // Without a switch-off the last frame counts as played: if 41 was the last to begin, the end is
  // 42.
  if (lastBegun_) return *lastBegun_ + 1;
  return std::nullopt;
}

void FrameDriver::AddLiveEvent(const InputEvent& event) {
  if (setup_.acceptLiveInput) live_.push_back(event);
}

void FrameDriver::WriteTraceLine(uint64_t frame, const GameSnapshot& game) {
  if (trace_ == nullptr) return;
  std::string line = FormatTraceLine(frame, game);
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), trace_);
}

void FrameDriver::SaveShots(uint64_t frame, const pc::Screen& screen) {
  auto first = std::find_if(setup_.shots.begin(), setup_.shots.end(),
                            [frame](const ShotRequest& shot) { return shot.frame == frame; });
  // Leaves before the picture is rendered, so frames without a shot cost only the search.
  if (first == setup_.shots.end()) return;
  // The picture at the size the adapter makes it: 320 x 200, or the text mode's 720 x 400.
  std::vector<uint8_t> rgb(size_t{screen.width} * screen.height * 3);
  pc::RenderScreen(screen, rgb.data());
  if (ghost_) DrawGhostOverShot(frame, screen, rgb);
  for (auto shot = first; shot != setup_.shots.end() && shot->frame == frame; ++shot) {
    if (!WritePng(shot->path, rgb.data(), screen.width, screen.height)) {
      problems_ += "cannot write the picture " + shot->path + "\n";
    }
  }
}

// The ghost as a window shows it, over the PC's own picture.
void FrameDriver::DrawGhostOverShot(uint64_t frame, const pc::Screen& screen,
                                    std::vector<uint8_t>& rgb) {
  // These shifts put red in the lowest byte, then green and blue, the order in which the loop
  // below takes the channels out for rgb.
  constexpr PixelLayout kBytesInOrder{0, 8, 16, 0};
  ScreenPicture picture;
  picture.Take(screen, kBytesInOrder);
  // When no ghost was drawn, rgb keeps the picture already rendered.
  if (!DrawGhost(frame, picture) || picture.width() != screen.width) return;
  const uint32_t* pixel = picture.pixels();
  for (size_t i = 0; i < rgb.size() / 3; ++i) {
    for (int channel = 0; channel < 3; ++channel) {
      rgb[3 * i + channel] = static_cast<uint8_t>(pixel[i] >> (8 * channel));
    }
  }
}

// The ghost steps once a frame, with the player's game as the frame begins.
void FrameDriver::FollowGhost(uint64_t frame) {
  // DrawGhost may ask for the same frame before BeginFrame does, or after; the remembered frame
  // keeps the ghost from stepping twice.
  if (!ghost_ || ghostFollowed_ == frame) return;
  ghostFollowed_ = frame;
  ghost_->Follow(SnapshotGame());
}

bool FrameDriver::DrawGhost(uint64_t frame, ScreenPicture& picture) {
  if (!ghost_) return false;
  FollowGhost(frame);
  return ghost_->DrawOver(picture);
}

void FrameDriver::Deliver(InputEvent event, uint64_t frame) {
  // The copy is stamped with the frame it is really delivered in, which for a script event that
  // was due earlier or a live one may differ from its own.
  event.frame = frame;
  DeliverInputEvent(event);
  // Read once, so both recordings carry the same tick for the event.
  const uint64_t tick = pc::Now();
  recorder_.Record(event, tick);
  session_.Record(event, tick);
}

void FrameDriver::KeepRideEnteringTable(uint64_t frame, const GameSnapshot& game) {
  // Entered is asked first so that the watch follows the screens on each call, even when no rides
  // are kept.
  if (!tableEntry_.Entered(game) || setup_.keptRidesFolder.empty()) return;
  std::string error;
  if (!KeepRide(setup_.keptRidesFolder, tableEntry_.score(), frame, session_.text(),
                setup_.highscoresAtStart, error)) {
    std::fprintf(stderr, "die-zepo: %s\n", error.c_str());
  }
}

void FrameDriver::CheckReplayTick(uint64_t frame) {
  auto expected = setup_.expectedTicks.find(frame);
  // Only the first divergence is reported.
  if (expected == setup_.expectedTicks.end() || replayDiverged_) return;
  if (expected->second != pc::Now()) {
    replayDiverged_ = true;
    problems_ += "the replay left the recorded run at frame " + std::to_string(frame) + " (tick " +
                 std::to_string(pc::Now()) + ", recorded " + std::to_string(expected->second) +
                 ")\n";
  }
}

bool FrameDriver::Finish(std::string& errors) {
  if (trace_ != nullptr) {
    // Closing flushes what is still buffered, so a failed write can first show here.
    if (std::fclose(trace_) != 0) problems_ += "cannot write the trace " + setup_.traceFile + "\n";
    trace_ = nullptr;
  }
  // The end has to be recorded before the recorder is closed; if no frame ever began, there is
  // none to record.
  if (const auto end = SessionEnd()) recorder_.End(*end);
  if (!recorder_.Close()) problems_ += "cannot write the recording " + setup_.recordFile + "\n";
  errors = problems_;
  return problems_.empty();
}
