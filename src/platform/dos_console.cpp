// DOS character I/O: standard output goes through the BIOS teletype onto the
// text screen and to the host's console as well (so a terminal shows it too);
// direct console input takes keys from the BIOS keyboard buffer.
// Also the critical-error handler DOS installs before any program does.
#include "platform/machine.h"

namespace pc {
namespace machine {

constexpr uint8_t kFailTheCall = 3;

// The Abort, Retry, Fail? prompt is not modelled: the answer is always fail.
void DefaultCriticalErrorHandler(InterruptFrame& frame) { frame.al = kFailTheCall; }

}  // namespace machine

void DosPutChar(char c) {
  machine::EnterCall();
  machine::PcState.host->OnConsoleOutput(c);
  BiosWriteTeletype(c);
}

bool DosDirectConsoleInput(uint8_t& character) {
  machine::EnterCall();
  machine::Dos& dos = machine::PcState.dos;
  if (dos.scanCodePending) {
    dos.scanCodePending = false;
    character = dos.pendingScanCode;
    return true;
  }
  uint16_t word = 0;
  if (!machine::TakeBiosKey(word)) return false;
  character = static_cast<uint8_t>(word);
  if (character == 0) {
    dos.scanCodePending = true;
    dos.pendingScanCode = static_cast<uint8_t>(word >> 8);
  }
  return true;
}

}  // namespace pc
