// Power: switching the PC on resets every part of it; switching it off makes
// the game's next call to the PC unwind it with pc::PowerOff.
#include "platform/machine.h"

namespace pc {
namespace machine {

Machine state;

void ThrowIfOff() {
  if (!state.on) throw PowerOff{};
}

void EnterCall() {
  ThrowIfOff();
  state.spin.armed = false;
}

}  // namespace machine

void PowerOn(const Config& config, Host& host) {
  using namespace machine;
  ResetClock();
  ResetBiosData();  // before the video BIOS puts its cursor there
  ResetVideo();
  ResetInterrupts();
  ResetKeyboardController();
  state.gamePort = GamePort{};
  ResetDosHandles();
  state.dos.currentDirectory = config.currentDirectory.empty() ? "." : config.currentDirectory;
  state.dos.dataDirectory = config.dataDirectory;
  state.dos.clock = config.clock;
  state.host = &host;
  state.on = true;
  // Tick 0 is the start of frame 0's retrace.
  LatchDisplayAtRetrace();
  host.OnRetrace(0, CurrentScreen());
}

void SwitchOff() { machine::state.on = false; }

bool IsOn() { return machine::state.on; }

}  // namespace pc
