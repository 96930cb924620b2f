// The keys a window host holds down on the PC's keyboard. A key pressed and
// released between two retraces would come and go before the game looked,
// so such a release waits for the next frame; losing the window's focus
// releases every key still held, so none stays down on the PC.
#pragma once

#include <array>
#include <vector>

#include "host/core/key_codes.h"
#include "host/desktop/frame_driver.h"

class HeldKeys {
 public:
  void Press(KeyCode key, FrameDriver& driver);
  void Release(KeyCode key, FrameDriver& driver);
  void ReleaseAll(FrameDriver& driver);
  // As a frame has begun: delivers the releases that waited for it.
  void FrameBegun(FrameDriver& driver);

 private:
  static constexpr size_t kSlots = 256;  // make codes, extended keys in the upper half
  static size_t SlotOf(KeyCode key);
  std::array<bool, kSlots> held_{};
  std::array<bool, kSlots> pressedThisFrame_{};
  std::vector<InputEvent> waiting_;
};
