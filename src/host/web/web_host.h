// The host in the browser: at every retrace the picture is taken for the
// canvas; when the next frame is not due yet, the game yields to the worker's
// event loop, where the page's messages wait, until the next display frame.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "flow/game.h"
#include "host/core/frame_pacing.h"
#include "host/core/ghost_rider.h"
#include "host/core/input_script.h"
#include "host/core/screen_picture.h"
#include "host/core/scripted_input.h"
#include "platform/pc.h"
#include "web_ghost.h"

class WebHost : public pc::Host {
 public:
  // script: events delivered at their frames, as with --input; shots: frames
  // whose picture is handed to the page for comparison; ghost: the ride to
  // ride against, if any.
  WebHost(std::vector<InputEvent> script, std::vector<uint64_t> shots,
          std::optional<GhostRider> ghost);
  void OnRetrace(uint64_t frame, const pc::Screen& screen) override;
  void OnConsoleOutput(char c) override;

 private:
  void Deliver(InputEvent event, uint64_t frame);
  void Present(uint64_t frame, const pc::Screen& screen);
  void TellScreen(uint64_t frame, GameScreen screen);
  void TellRide(const GameSnapshot& game);

  ScriptedInput script_;
  std::vector<uint64_t> shots_;
  FramePacer pacer_;
  uint64_t lastTurnNanos_ = 0;  // when the worker's last turn ended
  GameScreen toldScreen_ = GameScreen::kBanner;
  bool toldOnce_ = false;
  int toldRiderX_ = -1;
  int toldLean_ = 0;
  int toldScore_ = -1;
  bool toldPaused_ = false;
  ScreenPicture picture_;  // the one on the canvas
  std::optional<GhostRider> ghost_;
  WebRideKeeper keeper_;
};
