// The frame of every window host, what the SDL and the Win32 window do alike:
// as a retrace begins, wait until the frame is due in real time, show its
// picture, read the window and the controller, then begin the frame with that
// input. Keys are held through HeldKeys and a controller stands in for
// joystick A through PadPort, so that the same presses give the PC the same
// input in either window. A window host fills in how it shows a picture and
// where its input comes from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/core/frame_pacing.h"
#include "host/core/key_codes.h"
#include "host/desktop/desktop_host.h"
#include "host/desktop/held_keys.h"
#include "host/desktop/pad_port.h"

class DesktopWindow : public DesktopHost {
 public:
  void OnRetrace(uint64_t frame, const pc::Screen& screen) final;

 protected:
  explicit DesktopWindow(FrameDriver& driver) : DesktopHost(driver) {}

  // The frame's picture to the window, once the frame is due.
  virtual void Show(uint64_t frame, const pc::Screen& screen) = 0;
  // The window's messages and the controller, before the frame begins.
  virtual void ReadInput(uint64_t frame) = 0;

  // The monotonic time at which frame is due.
  uint64_t FrameDue(uint64_t frame) const { return FrameDueNanos(pacer_, frame); }
  void PressKey(KeyCode key) { keys_.Press(key, driver()); }
  void ReleaseKey(KeyCode key) { keys_.Release(key, driver()); }
  // The window lost the focus: no key stays down on the PC.
  void ReleaseHeldKeys() { keys_.ReleaseAll(driver()); }
  // Text typed in the window, in code page 437 (nothing when empty).
  void Type(const std::string& cp437);
  // Hands the PC what the pad port made of the controller, and empties events.
  void SendPadEvents(std::vector<InputEvent>& events);

 private:
  void Pace(uint64_t frame);

  FramePacer pacer_;
  HeldKeys keys_;
};
