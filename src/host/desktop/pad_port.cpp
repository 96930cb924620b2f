/*
 * Merges the stick and the d-pad into one position per axis and appends game port events to the
 * caller's vector. MoveStick and HoldDpad record their own source, then SendAxis picks the one
 * that counts and drops repeats.
 */
#include "host/desktop/pad_port.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kStickSteps = 256.0;  // stick positions are kept in 1/256 steps
constexpr double kNotSent = 2.0;       // outside -1 .. 1: the next position is always sent

double StickPosition(int raw) {
  // 16384 gives 128 steps, or 0.5, and 32767 rounds up to 256 steps, a full 1. Jitter that rounds
  // to the same step makes no event.
  return std::clamp(std::round(raw / 128.0) / kStickSteps, -1.0, 1.0);
}

InputEvent PadEvent(InputKind kind) {
  InputEvent event;
  event.kind = kind;
  return event;
}

}  // namespace

void PadPort::Connect(std::vector<InputEvent>& events) {
  InputEvent connect = PadEvent(InputKind::kPadConnect);
  connect.on = true;
  events.push_back(connect);
  sentAxis_[0] = sentAxis_[1] = kNotSent;
  SendAxis(0, events);
  SendAxis(1, events);
}

void PadPort::Disconnect(std::vector<InputEvent>& events) {
  // Forgetting the old deflection lets the next Connect start centred unless something moves in
  // between.
  stick_[0] = stick_[1] = 0;
  dpad_[0] = dpad_[1] = 0;
  InputEvent disconnect = PadEvent(InputKind::kPadConnect);
  disconnect.on = false;
  events.push_back(disconnect);
}

void PadPort::MoveStick(int axis, int raw, std::vector<InputEvent>& events) {
  stick_[axis] = StickPosition(raw);
  SendAxis(axis, events);
}

void PadPort::HoldDpad(int axis, int direction, std::vector<InputEvent>& events) {
  dpad_[axis] = direction;
  SendAxis(axis, events);
}

void PadPort::PressButton(int button, bool down, std::vector<InputEvent>& events) {
  InputEvent press = PadEvent(InputKind::kPadButton);
  press.button = button;
  press.on = down;
  events.push_back(press);
}

void PadPort::SendAxis(int axis, std::vector<InputEvent>& events) {
  // Letting go of the d-pad returns the axis to the stick's last position: with the stick at 0.5,
  // holding left gives -1 and releasing gives 0.5 again.
  const double position = dpad_[axis] != 0 ? dpad_[axis] : stick_[axis];
  if (position == sentAxis_[axis]) return;
  sentAxis_[axis] = position;
  InputEvent move = PadEvent(InputKind::kPadAxis);
  move.axis = axis;
  move.value = position;
  events.push_back(move);
}
