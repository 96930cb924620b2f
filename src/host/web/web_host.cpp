#include "web_host.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <utility>

#include "flow/game.h"
#include "host/core/input_delivery.h"
#include "web_files.h"
#include "web_input.h"
#include "web_recording.h"

namespace {

constexpr uint64_t kNanosPerMillisecond = 1000000;

uint64_t NowNanos() { return static_cast<uint64_t>(emscripten_get_now() * kNanosPerMillisecond); }

// The newest picture goes on the canvas, and the game sleeps until the
// worker's next animation frame (or for the milliseconds given, where the
// worker has none); the page's messages come in meanwhile (game-worker.js).
EM_ASYNC_JS(void, WaitForDisplayFrame, (int milliseconds),
            { await Module.zepoWaitForDisplay(milliseconds); });

// A canvas's pixels are bytes red, green, blue and alpha, in that order.
constexpr PixelLayout kCanvasLayout{0, 8, 16, 0xFF000000u};

}  // namespace

WebHost::WebHost(std::vector<InputEvent> script, std::vector<uint64_t> shots,
                 std::optional<GhostRider> ghost)
    : script_(std::move(script)), shots_(std::move(shots)), ghost_(std::move(ghost)) {}

void WebHost::OnRetrace(uint64_t frame, const pc::Screen& screen) {
  const GameSnapshot game = SnapshotGame();
  if (ghost_) ghost_->Follow(game);
  keeper_.Watch(frame, game);
  script_.DeliverDue(frame, [this, frame](const InputEvent& event) { Deliver(event, frame); });
  for (const InputEvent& event : TakePageInput()) Deliver(event, frame);

  const bool shot = std::find(shots_.begin(), shots_.end(), frame) != shots_.end();
  Present(frame, screen);
  if (shot) {
    EM_ASM({ Module.zepoShot($0, $1, $2, $3); }, static_cast<int>(frame), picture_.pixels(),
           picture_.width(), picture_.height());
  }
  SyncSavedFiles(frame);
  TellScreen(frame, game.screen);
  TellRide(game);

  // The one place where the game gives the worker its turn, until the next
  // display frame: when the next frame is not due yet, or when the game has
  // run for a frame's time without a turn. A frame that is due already (two
  // of the game's frames fall in some display frames) follows at once.
  const uint64_t now = NowNanos();
  const uint64_t wait = PaceFrame(pacer_, frame, now);
  if (!GivesTurn(wait, now, lastTurnNanos_)) return;
  WaitForDisplayFrame(static_cast<int>(wait / kNanosPerMillisecond));
  lastTurnNanos_ = NowNanos();
}

// Every event delivered is recorded, for the online table.
void WebHost::Deliver(InputEvent event, uint64_t frame) {
  event.frame = frame;
  DeliverInputEvent(event);
  RecordWebEvent(event, pc::Now());
}

// The page learns which screen the game shows, as the trace does elsewhere.
void WebHost::TellScreen(uint64_t frame, GameScreen screen) {
  if (toldOnce_ && screen == toldScreen_) return;
  toldScreen_ = screen;
  toldOnce_ = true;
  EM_ASM({ Module.zepoScreen(UTF8ToString($0), $1); }, GameScreenName(screen),
         static_cast<int>(frame));
}

// Where the rider is, for the page's own tests, as the trace tells it
// elsewhere; and whether the ride stands paused, for the page's pause sign.
void WebHost::TellRide(const GameSnapshot& game) {
  if (game.paused != toldPaused_) {
    toldPaused_ = game.paused;
    EM_ASM({ Module.zepoPaused($0 != 0); }, game.paused ? 1 : 0);
  }
  if (!game.inRide) return;
  const int score = game.liveScore;
  if (toldRiderX_ == game.riderX && toldLean_ == game.lean && toldScore_ == score) return;
  toldRiderX_ = game.riderX;
  toldLean_ = game.lean;
  toldScore_ = score;
  EM_ASM({ Module.zepoRide($0, $1, $2, $3); }, game.riderX, game.lean, score, game.deliveries);
}

// The canvas is drawn only when the picture differs from the one it shows: a
// screen that redraws the same sprite every frame costs the page nothing.
void WebHost::Present(uint64_t frame, const pc::Screen& screen) {
  bool changed = picture_.Take(screen, kCanvasLayout);
  changed = (ghost_ && ghost_->DrawOver(picture_)) || changed;
  if (!changed) return;
  EM_ASM({ Module.zepoPresent($0, $1, $2, $3); }, picture_.pixels(), static_cast<int>(frame),
         picture_.width(), picture_.height());
}

void WebHost::OnConsoleOutput(char c) {
  EM_ASM({ Module.zepoConsole($0); }, c);
}
