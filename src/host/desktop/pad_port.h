// A game controller standing in for joystick A on the PC's game port, as
// every window host maps it: the left stick and the d-pad move it (the d-pad
// wins while it is held), buttons A and B are its buttons 1 and 2. A
// position goes to the port only when it changes.
#pragma once

#include <vector>

#include "host/core/input_script.h"

class PadPort {
 public:
  // Each call appends the game port events it makes to events.
  // Connecting sends both positions afresh.
  void Connect(std::vector<InputEvent>& events);
  void Disconnect(std::vector<InputEvent>& events);
  // raw: the stick as controllers report it, -32768 .. 32767, y counted downwards.
  void MoveStick(int axis, int raw, std::vector<InputEvent>& events);
  // direction: -1 left or up, 0 let go, 1 right or down.
  void HoldDpad(int axis, int direction, std::vector<InputEvent>& events);
  // button: 0 for A (the port's button 1), 1 for B.
  void PressButton(int button, bool down, std::vector<InputEvent>& events);

 private:
  void SendAxis(int axis, std::vector<InputEvent>& events);

  double stick_[2] = {0, 0};     // -1 .. 1
  int dpad_[2] = {0, 0};         // -1, 0, 1
  double sentAxis_[2] = {0, 0};  // what the game port was last given
};
