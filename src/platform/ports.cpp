// The I/O port space: each port the game uses goes to its device; any other
// port reads 0xFF and ignores writes. Every access is an interrupt window.
#include "platform/machine.h"

namespace pc {
namespace {

PortWriteWatch portWriteWatch = nullptr;

}  // namespace

void WatchPortWrites(PortWriteWatch watch) { portWriteWatch = watch; }

uint8_t In(uint16_t port) {
  uint8_t value;
  if (port == machine::kInputStatusPort) {
    machine::ThrowIfOff();
    value = machine::ReadInputStatus();
  } else {
    machine::EnterCall();
    switch (port) {
      case machine::kKeyboardDataPort:
        value = machine::ReadKeyboardData();
        break;
      case machine::kGamePort:
        value = machine::ReadGamePort();
        break;
      default:
        value = machine::ReadVgaPort(port);
        break;
    }
  }
  machine::InterruptWindow();
  return value;
}

void Out(uint16_t port, uint8_t value) {
  machine::EnterCall();
  if (portWriteWatch != nullptr) portWriteWatch(port, value);
  switch (port) {
    case machine::kPicCommandPort:
      machine::WritePicCommand(value);
      break;
    case machine::kGamePort:
      machine::StartGamePortOneShots();
      break;
    default:
      machine::WriteVgaPort(port, value);
      break;
  }
  machine::InterruptWindow();
}

void OutW(uint16_t port, uint16_t value) {
  Out(port, static_cast<uint8_t>(value));
  Out(static_cast<uint16_t>(port + 1), static_cast<uint8_t>(value >> 8));
}

}  // namespace pc
