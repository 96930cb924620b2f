/*
 * Follows one XInput controller and passes its state to the PadPort, which appends the events.
 * Poll searches the slots while user_ is -1 and otherwise reads only the slot found; a failed read
 * disconnects and starts the search again. Apply compares the buttons with buttons_, the state of
 * the last read.
 */
#include "host/windows/xinput_pad.h"

namespace {

constexpr DWORD kSlots = XUSER_MAX_COUNT;
// Looking for a controller in an empty slot is slow in XInput, so it is done
// once a second; a connected one is read every frame.
constexpr uint64_t kSearchEveryFrames = 70;

// With both directions down, the lower one wins.
int DpadDirection(WORD buttons, WORD lower, WORD higher) {
  if ((buttons & lower) != 0) return -1;
  return (buttons & higher) != 0 ? 1 : 0;
}

}  // namespace

bool XInputPad::Load() {
  if (!loadTried_) {
    // Set before the attempt, so a system without XInput is not searched again at every poll.
    loadTried_ = true;
    for (const wchar_t* library : {L"xinput1_4.dll", L"xinput9_1_0.dll", L"xinput1_3.dll"}) {
      HMODULE module = LoadLibraryW(library);
      if (module == nullptr) continue;
      getState_ = reinterpret_cast<GetStateCall>(
          reinterpret_cast<void*>(GetProcAddress(module, "XInputGetState")));
      if (getState_ != nullptr) break;
    }
  }
  return getState_ != nullptr;
}

void XInputPad::Poll(uint64_t frame, std::vector<InputEvent>& events) {
  if (!Load()) return;
  XINPUT_STATE state{};
  if (user_ >= 0) {
    if (getState_(static_cast<DWORD>(user_), &state) == ERROR_SUCCESS) {
      Apply(state.Gamepad, events);
    } else {
      user_ = -1;
      port_.Disconnect(events);
    }
    return;
  }
  if (frame % kSearchEveryFrames != 0) return;
  for (DWORD user = 0; user < kSlots; ++user) {
    if (getState_(user, &state) != ERROR_SUCCESS) continue;
    user_ = static_cast<int>(user);
    // Starting from no buttons makes one already held at connection count as a press.
    buttons_ = 0;
    port_.Connect(events);
    Apply(state.Gamepad, events);
    return;
  }
}

void XInputPad::Apply(const XINPUT_GAMEPAD& pad, std::vector<InputEvent>& events) {
  port_.MoveStick(0, pad.sThumbLX, events);
  // Widened to int first, because -32768 negated is 32768, which a SHORT cannot hold.
  port_.MoveStick(1, -static_cast<int>(pad.sThumbLY), events);  // XInput counts y upwards
  port_.HoldDpad(
      0, DpadDirection(pad.wButtons, XINPUT_GAMEPAD_DPAD_LEFT, XINPUT_GAMEPAD_DPAD_RIGHT), events);
  port_.HoldDpad(1, DpadDirection(pad.wButtons, XINPUT_GAMEPAD_DPAD_UP, XINPUT_GAMEPAD_DPAD_DOWN),
                 events);
  static constexpr WORD kButtons[] = {XINPUT_GAMEPAD_A, XINPUT_GAMEPAD_B};
  for (int button = 0; button < 2; ++button) {
    const bool down = (pad.wButtons & kButtons[button]) != 0;
    if (down != ((buttons_ & kButtons[button]) != 0)) port_.PressButton(button, down, events);
  }
  buttons_ = pad.wButtons;
}
