// The PC game port at 0x201: two sticks of two axes and two buttons each.
// Writing the port fires the four one-shots; each axis of a connected stick
// then reads 1 for 24.2 us plus 1,100 us times (position + 1) / 2 of emulated
// time, and 0 afterwards. The axes of a stick that is not connected never
// time out. Bits 4 to 7 are the buttons A1, A2, B1, B2, 0 while pressed.
//
// Every read costs the same small time, so a loop that counts its reads
// measures the one-shots. For that reason a read of this port never jumps
// ahead in time the way a spin on the status port does.
#include <algorithm>
#include <cmath>

#include "platform/machine.h"

namespace pc {
namespace machine {
namespace {

constexpr double kTicksPerMicrosecond =
    static_cast<double>(kTicksPerFrame) * kFramesPerSecond / 1e6;
constexpr double kOneShotBaseMicroseconds = 24.2;
constexpr double kOneShotRangeMicroseconds = 1100.0;
// An ISA bus read of the game port: about one microsecond.
constexpr uint64_t kGamePortReadTicks = 25;

bool AxisConnected(int axis) { return PcState.gamePort.connected[axis / 2]; }

uint64_t OneShotTicks(double position) {
  double microseconds = kOneShotBaseMicroseconds + kOneShotRangeMicroseconds * (position + 1) / 2;
  return static_cast<uint64_t>(std::llround(microseconds * kTicksPerMicrosecond));
}

}  // namespace

void StartGamePortOneShots() {
  GamePort& port = PcState.gamePort;
  for (int axis = 0; axis < 4; ++axis) {
    port.oneShotEnd[axis] = PcState.clock.now + OneShotTicks(port.position[axis]);
  }
}

uint8_t ReadGamePort() {
  AdvanceBy(kGamePortReadTicks);
  const GamePort& port = PcState.gamePort;
  uint8_t value = 0;
  for (int axis = 0; axis < 4; ++axis) {
    if (!AxisConnected(axis) || PcState.clock.now < port.oneShotEnd[axis]) {
      value = static_cast<uint8_t>(value | (1u << axis));
    }
  }
  for (int button = 0; button < 4; ++button) {
    if (!port.pressed[button]) value = static_cast<uint8_t>(value | (0x10u << button));
  }
  return value;
}

}  // namespace machine

void GamePortConnect(int stick, bool connected) {
  if (stick < 0 || stick > 1) return;
  machine::PcState.gamePort.connected[stick] = connected;
}

void GamePortSetAxis(int axis, double position) {
  if (axis < 0 || axis > 3) return;
  if (std::isnan(position)) position = 0.0;
  machine::PcState.gamePort.position[axis] = std::clamp(position, -1.0, 1.0);
}

void GamePortSetButton(int button, bool pressed) {
  if (button < 0 || button > 3) return;
  machine::PcState.gamePort.pressed[button] = pressed;
}

}  // namespace pc
