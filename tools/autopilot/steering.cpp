/*
 * Gives each steering a printable name; unknown values read "none".
 */
#include "steering.h"

const char* SteeringName(Steering steering) {
  switch (steering) {
    case Steering::kNone: return "none";
    case Steering::kLeft: return "left";
    case Steering::kRight: return "right";
  }
  return "none";
}
