// The keyboard controller and the keyboard's line of the interrupt
// controller. Bytes from the host wait in a queue; the one at its head is
// what port 0x60 shows, and it raises IRQ 1 (interrupt vector 9) at the next
// interrupt window unless IRQ 1 is still in service. Reading port 0x60 takes
// the byte off the queue; the end-of-interrupt command 0x20 to port 0x20 ends
// the service. Typed text travels in the same queue, so that it keeps its
// order with the key bytes; it is a character the BIOS keyboard handler would
// have produced, so it reaches the BIOS buffer only while that handler holds
// vector 9, and is lost under any other handler, as keys are.
#include "platform/machine.h"

namespace pc {
namespace machine {
namespace {

const KeyEvent& Head() { return PcState.keyboard.queue[PcState.keyboard.head]; }

void Pop() {
  KeyboardController& keyboard = PcState.keyboard;
  keyboard.head = (keyboard.head + 1) % kKeyQueueSize;
  keyboard.count -= 1;
  keyboard.raised = false;
}

// A full queue drops the newest byte, as a keyboard's own buffer does.
void Push(KeyEvent event) {
  KeyboardController& keyboard = PcState.keyboard;
  if (keyboard.count == kKeyQueueSize) return;
  keyboard.queue[(keyboard.head + keyboard.count) % kKeyQueueSize] = event;
  keyboard.count += 1;
}

}  // namespace

// A scan code byte raises IRQ 1 once; until a read of port 0x60 takes it,
// nothing behind it comes through.
bool KeyboardWantsService() {
  const KeyboardController& keyboard = PcState.keyboard;
  if (keyboard.count == 0 || keyboard.irqInService) return false;
  return Head().typed || !keyboard.raised;
}

void ServeKeyboard() {
  KeyboardController& keyboard = PcState.keyboard;
  while (keyboard.count > 0 && Head().typed) {
    if (PcState.cpu.vectors[kKeyboardVector] == BiosKeyboardHandler && Head().byte != 0) {
      PutBiosKey(Head().byte);
    }
    Pop();
  }
  if (keyboard.count == 0 || keyboard.raised) return;
  keyboard.raised = true;
  keyboard.irqInService = true;
  InterruptFrame frame;
  CallInterruptHandler(kKeyboardVector, frame);
}

uint8_t ReadKeyboardData() {
  KeyboardController& keyboard = PcState.keyboard;
  if (keyboard.count > 0 && !Head().typed) {
    keyboard.data = Head().byte;
    Pop();
  }
  return keyboard.data;
}

void WritePicCommand(uint8_t value) {
  if (value == kNonSpecificEoi) PcState.keyboard.irqInService = false;
}

void ResetKeyboardController() { PcState.keyboard = KeyboardController{}; }

}  // namespace machine

void KeyboardSendScanCode(uint8_t byte) { machine::Push(machine::KeyEvent{false, byte}); }

void KeyboardTypeCharacter(uint8_t cp437) { machine::Push(machine::KeyEvent{true, cp437}); }

}  // namespace pc
