#include "host/windows/xinput_pad.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr DWORD kSlots = XUSER_MAX_COUNT;
// Looking for a controller in an empty slot is slow in XInput, so it is done
// once a second; a connected one is read every frame.
constexpr uint64_t kSearchEveryFrames = 70;
constexpr double kStickSteps = 256.0;  // stick positions are kept in 1/256 steps
constexpr double kNotSent = 2.0;       // outside -1 .. 1: the next position is always sent

double StickPosition(int raw) {
  return std::clamp(std::round(raw / 128.0) / kStickSteps, -1.0, 1.0);
}

double DpadOr(double stick, WORD buttons, WORD lower, WORD higher) {
  if ((buttons & lower) != 0) return -1.0;
  if ((buttons & higher) != 0) return 1.0;
  return stick;
}

InputEvent PadEvent(InputKind kind) {
  InputEvent event;
  event.kind = kind;
  return event;
}

}  // namespace

bool XInputPad::Load() {
  if (!loadTried_) {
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
    if (getState_(static_cast<DWORD>(user_), &state) != ERROR_SUCCESS) {
      Disconnect(events);
      return;
    }
    Apply(state.Gamepad, events);
    return;
  }
  if (frame % kSearchEveryFrames != 0) return;
  for (DWORD user = 0; user < kSlots; ++user) {
    if (getState_(user, &state) != ERROR_SUCCESS) continue;
    Connect(user, events);
    Apply(state.Gamepad, events);
    return;
  }
}

void XInputPad::Connect(DWORD user, std::vector<InputEvent>& events) {
  user_ = static_cast<int>(user);
  buttons_ = 0;
  sentAxis_[0] = sentAxis_[1] = kNotSent;
  InputEvent connect = PadEvent(InputKind::kPadConnect);
  connect.on = true;
  events.push_back(connect);
}

void XInputPad::Disconnect(std::vector<InputEvent>& events) {
  user_ = -1;
  InputEvent disconnect = PadEvent(InputKind::kPadConnect);
  disconnect.on = false;
  events.push_back(disconnect);
}

void XInputPad::Apply(const XINPUT_GAMEPAD& pad, std::vector<InputEvent>& events) {
  // XInput counts the stick's y upwards, the game port downwards.
  SendAxis(0, DpadOr(StickPosition(pad.sThumbLX), pad.wButtons, XINPUT_GAMEPAD_DPAD_LEFT,
                     XINPUT_GAMEPAD_DPAD_RIGHT), events);
  SendAxis(1, DpadOr(StickPosition(-static_cast<int>(pad.sThumbLY)), pad.wButtons,
                     XINPUT_GAMEPAD_DPAD_UP, XINPUT_GAMEPAD_DPAD_DOWN), events);
  static constexpr WORD kButtons[] = {XINPUT_GAMEPAD_A, XINPUT_GAMEPAD_B};
  for (int button = 0; button < 2; ++button) {
    const bool down = (pad.wButtons & kButtons[button]) != 0;
    if (down == ((buttons_ & kButtons[button]) != 0)) continue;
    InputEvent press = PadEvent(InputKind::kPadButton);
    press.button = button;
    press.on = down;
    events.push_back(press);
  }
  buttons_ = pad.wButtons;
}

void XInputPad::SendAxis(int axis, double position, std::vector<InputEvent>& events) {
  if (position == sentAxis_[axis]) return;
  sentAxis_[axis] = position;
  InputEvent move = PadEvent(InputKind::kPadAxis);
  move.axis = axis;
  move.value = position;
  events.push_back(move);
}
