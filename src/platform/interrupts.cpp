// The CPU's interrupt flag, the vector table, and the moments at which a
// hardware interrupt can come in. The game's code runs straight through, so
// interrupts are taken only at interrupt windows: any port access or sti while
// interrupts are enabled, and the idle point.
#include "platform/machine.h"

namespace pc {
namespace machine {

void InterruptWindow() {
  if (!PcState.cpu.interruptsEnabled) return;
  if (KeyboardWantsService()) ServeKeyboard();
}

// As the int instruction and the hardware do: flags saved, interrupts off,
// the handler run, the flags restored by its iret. An empty vector does
// nothing, as a lone iret would.
void CallInterruptHandler(uint8_t vector, InterruptFrame& frame) {
  Cpu& cpu = PcState.cpu;
  bool enabled = cpu.interruptsEnabled;
  cpu.interruptsEnabled = false;
  InterruptHandler handler = cpu.vectors[vector];
  if (handler != nullptr) handler(frame);
  cpu.interruptsEnabled = enabled;
}

void ResetInterrupts() {
  PcState.cpu = Cpu{};
  PcState.cpu.vectors[kKeyboardVector] = BiosKeyboardHandler;
  PcState.cpu.vectors[kCriticalErrorVector] = DefaultCriticalErrorHandler;
}

}  // namespace machine

void Cli() {
  machine::EnterCall();
  machine::PcState.cpu.interruptsEnabled = false;
}

void Sti() {
  machine::EnterCall();
  machine::PcState.cpu.interruptsEnabled = true;
  machine::InterruptWindow();
}

bool InterruptsEnabled() { return machine::PcState.cpu.interruptsEnabled; }

uint16_t SaveFlagsAndDisable() {
  machine::EnterCall();
  // Bit 1 of the flags register always reads 1.
  uint16_t flags = machine::PcState.cpu.interruptsEnabled ? machine::kInterruptFlag | 0x02 : 0x02;
  machine::PcState.cpu.interruptsEnabled = false;
  return flags;
}

// popf that turns interrupts back on lets a waiting interrupt in, as sti does.
void RestoreFlags(uint16_t flags) {
  machine::EnterCall();
  machine::PcState.cpu.interruptsEnabled = (flags & machine::kInterruptFlag) != 0;
  machine::InterruptWindow();
}

InterruptHandler DosGetVector(uint8_t number) {
  machine::EnterCall();
  return machine::PcState.cpu.vectors[number];
}

void DosSetVector(uint8_t number, InterruptHandler handler) {
  machine::EnterCall();
  machine::PcState.cpu.vectors[number] = handler;
}

}  // namespace pc
