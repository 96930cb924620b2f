// Turning a steering decision into the cursor keys' down and up events.
#pragma once

#include <vector>

#include "host/core/input_script.h"
#include "steering.h"

class SteeringKeys {
 public:
  // The key events that take the held keys from what they are to what the
  // steering needs.
  std::vector<InputEvent> Change(Steering steering);

 private:
  bool leftHeld_ = false;
  bool rightHeld_ = false;
};
