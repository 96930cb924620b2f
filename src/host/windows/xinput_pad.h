// A game controller read through XInput, standing in for joystick A on the
// PC's game port as on the other hosts: the left stick and the d-pad move it
// (the d-pad wins while held), buttons A and B are its buttons 1 and 2.
// XInput is loaded when first needed, so a Windows without it still runs
// the game on the keyboard.
#pragma once

#include <windows.h>
#include <xinput.h>

#include <cstdint>
#include <vector>

#include "host/input_script.h"

class XInputPad {
 public:
  // Reads the controller as a frame begins and appends the game port events
  // of what changed: connect and disconnect, stick positions, buttons.
  void Poll(uint64_t frame, std::vector<InputEvent>& events);

 private:
  using GetStateCall = DWORD(WINAPI*)(DWORD, XINPUT_STATE*);
  bool Load();
  void Connect(DWORD user, std::vector<InputEvent>& events);
  void Disconnect(std::vector<InputEvent>& events);
  void Apply(const XINPUT_GAMEPAD& pad, std::vector<InputEvent>& events);
  void SendAxis(int axis, double position, std::vector<InputEvent>& events);

  bool loadTried_ = false;
  GetStateCall getState_ = nullptr;
  int user_ = -1;                 // the XInput slot in use, -1: none
  WORD buttons_ = 0;              // as last seen
  double sentAxis_[2] = {0, 0};   // what the game port was last given
};
