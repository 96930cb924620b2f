// A game controller read through XInput, standing in for joystick A as on
// the other hosts (PadPort). XInput is loaded when first needed, so a Windows
// without it still runs the game on the keyboard.
#pragma once

#include <windows.h>
#include <xinput.h>

#include <cstdint>
#include <vector>

#include "host/core/input_script.h"
#include "host/desktop/pad_port.h"

class XInputPad {
 public:
  // Reads the controller as a frame begins and appends the game port events
  // of what changed: connect and disconnect, stick positions, buttons.
  void Poll(uint64_t frame, std::vector<InputEvent>& events);

 private:
  using GetStateCall = DWORD(WINAPI*)(DWORD, XINPUT_STATE*);
  bool Load();
  void Apply(const XINPUT_GAMEPAD& pad, std::vector<InputEvent>& events);

  bool loadTried_ = false;
  GetStateCall getState_ = nullptr;
  int user_ = -1;     // the XInput slot in use, -1: none
  WORD buttons_ = 0;  // as last seen
  PadPort port_;
};
