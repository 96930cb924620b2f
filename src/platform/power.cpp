// Power: switching the PC on resets every part of it; switching it off makes
// the game's next call to the PC unwind it with pc::PowerOff.
#include "platform/machine.h"

namespace pc {
namespace machine {

Machine PcState;

void ThrowIfOff() {
  if (!PcState.on) throw PowerOff{};
}

void EnterCall() {
  ThrowIfOff();
  PcState.spin.armed = false;
}

}  // namespace machine

void PowerOn(const Config& config, Host& host) {
  using namespace machine;
  ResetClock();
  ResetBiosData();  // before the video BIOS puts its cursor there
  ResetVideo();
  ResetInterrupts();
  ResetKeyboardController();
  PcState.gamePort = GamePort{};
  ResetDosHandles();
  PcState.dos.currentDirectory = config.currentDirectory.empty() ? "." : config.currentDirectory;
  PcState.dos.dataDirectory = config.dataDirectory;
  PcState.dos.clock = config.clock;
  PcState.host = &host;
  PcState.on = true;
  // Tick 0 is the start of frame 0's retrace.
  LatchDisplayAtRetrace();
  host.OnRetrace(0, CurrentScreen());
}

void SwitchOff() { machine::PcState.on = false; }

bool IsOn() { return machine::PcState.on; }

}  // namespace pc
