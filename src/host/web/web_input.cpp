// The page's events come in by message (die-zepo-page.js to the worker's
// game-worker.js, which calls these between two frames). Keys arrive
// by their position (KeyboardEvent.code, as a USB usage), so steering works on
// every layout; typed characters come separately, in the player's layout.
// A key that comes up before the game could see it go down (a tap shorter than
// a frame, as fast typists, on-screen keyboards and automation send it) is
// held for one frame, as the window host holds it.
#include "web_input.h"

#include <emscripten/emscripten.h>

#include <algorithm>

#include "host/core/cp437.h"
#include "host/core/key_codes.h"

namespace {

std::vector<InputEvent> queued;
std::vector<KeyCode> held;
std::vector<KeyCode> pressedThisFrame;
std::vector<InputEvent> releasesForNextFrame;

bool Contains(const std::vector<KeyCode>& keys, KeyCode key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

void QueueKey(KeyCode key, bool down) {
  auto it = std::find(held.begin(), held.end(), key);
  if (down) {
    if (it == held.end()) held.push_back(key);
    if (!Contains(pressedThisFrame, key)) pressedThisFrame.push_back(key);
    // Down again before its tap's release went out: it is simply held on.
    releasesForNextFrame.erase(
        std::remove_if(releasesForNextFrame.begin(), releasesForNextFrame.end(),
                       [key](const InputEvent& release) { return release.key == key; }),
        releasesForNextFrame.end());
  } else {
    if (it == held.end()) return;  // nothing to release
    held.erase(it);
  }
  InputEvent event;
  event.kind = down ? InputKind::kKeyDown : InputKind::kKeyUp;
  event.key = key;
  if (!down && Contains(pressedThisFrame, key)) {
    releasesForNextFrame.push_back(event);
  } else {
    queued.push_back(event);
  }
}

}  // namespace

std::vector<InputEvent> TakePageInput() {
  std::vector<InputEvent> events;
  events.swap(queued);
  queued.swap(releasesForNextFrame);
  pressedThisFrame.clear();
  return events;
}

extern "C" {

// A key went down (repeats included: the typematic make codes) or came up.
EMSCRIPTEN_KEEPALIVE void zepo_key(int usbUsage, int down) {
  if (auto key = KeyCodeFromUsbUsage(usbUsage)) QueueKey(*key, down != 0);
}

// A typed character for the BIOS keyboard buffer.
EMSCRIPTEN_KEEPALIVE void zepo_text(int codePoint) {
  if (auto byte = Cp437FromCodePoint(static_cast<char32_t>(codePoint))) {
    InputEvent event;
    event.kind = InputKind::kText;
    event.text = std::string(1, static_cast<char>(*byte));
    queued.push_back(event);
  }
}

// The page lost the keyboard: every held key comes up, nothing sticks.
EMSCRIPTEN_KEEPALIVE void zepo_release_keys() {
  const std::vector<KeyCode> keys = held;
  for (KeyCode key : keys) QueueKey(key, false);
}

EMSCRIPTEN_KEEPALIVE void zepo_pad_connect(int connected) {
  InputEvent event;
  event.kind = InputKind::kPadConnect;
  event.on = connected != 0;
  queued.push_back(event);
}

EMSCRIPTEN_KEEPALIVE void zepo_pad_axis(int axis, double value) {
  InputEvent event;
  event.kind = InputKind::kPadAxis;
  event.axis = axis;
  event.value = std::clamp(value, -1.0, 1.0);
  queued.push_back(event);
}

EMSCRIPTEN_KEEPALIVE void zepo_pad_button(int button, int pressed) {
  InputEvent event;
  event.kind = InputKind::kPadButton;
  event.button = button;
  event.on = pressed != 0;
  queued.push_back(event);
}

}  // extern "C"
