/*
 * Sorts one input event by kind and hands its contents to the emulated PC at once, so events must
 * arrive in the order the PC should see them.
 */
#include "host/core/input_delivery.h"

#include "platform/pc.h"

void DeliverInputEvent(const InputEvent& event) {
  switch (event.kind) {
    case InputKind::kKeyDown:
      // A key can stand for several bytes, sent in the order MakeBytes lists them.
      for (uint8_t byte : MakeBytes(event.key)) pc::KeyboardSendScanCode(byte);
      break;
    case InputKind::kKeyUp:
      for (uint8_t byte : BreakBytes(event.key)) pc::KeyboardSendScanCode(byte);
      break;
    case InputKind::kText:
      for (char c : event.text) pc::KeyboardTypeCharacter(static_cast<uint8_t>(c));
      break;
    case InputKind::kPadAxis:
      pc::GamePortSetAxis(event.axis, event.value);
      break;
    case InputKind::kPadButton:
      pc::GamePortSetButton(event.button, event.on);
      break;
    case InputKind::kPadConnect:
      pc::GamePortConnect(0, event.on);
      break;
  }
}
