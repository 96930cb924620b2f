/*
 * Compares the wanted direction with the remembered state of both keys and emits only the
 * differences, so repeating a steering sends nothing.
 */
#include "steering_keys.h"

#include "host/core/key_codes.h"

namespace {

InputEvent KeyEvent(const char* name, bool down) {
  InputEvent event;
  event.kind = down ? InputKind::kKeyDown : InputKind::kKeyUp;
  event.key = *KeyCodeFromName(name);
  return event;
}

void Hold(const char* name, bool wanted, bool& held, std::vector<InputEvent>& events) {
  // The held flags must match the events sent, so each changes only together with one.
  if (held == wanted) return;
  events.push_back(KeyEvent(name, wanted));
  held = wanted;
}

}  // namespace

std::vector<InputEvent> SteeringKeys::Change(Steering steering) {
  std::vector<InputEvent> events;
  Hold("left", steering == Steering::kLeft, leftHeld_, events);
  Hold("right", steering == Steering::kRight, rightHeld_, events);
  return events;
}
