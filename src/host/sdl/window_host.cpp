#include "host/sdl/window_host.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "host/core/cp437.h"
#include "host/desktop/file_kept_notice.h"
#include "host/core/key_codes.h"
#include "host/system/monotonic_clock.h"
#include "host/sdl/renderer_output.h"
#include "host/sdl/window_manager.h"
#include "host/sdl/window_pixels_output.h"

namespace {

constexpr int kWindowUnitWidth = 320;   // 4:3 at 320 pixels across
constexpr int kWindowUnitHeight = 240;
constexpr double kStickSteps = 256.0;   // stick positions are kept in 1/256 steps
constexpr double kNotSent = 2.0;        // outside -1 .. 1: the next position is always sent

// Presenting in step with the display holds the emulated display back to the
// desktop's refresh; one at least as fast as the PC's 70 Hz never does.
bool ShowsEveryFrame(int refreshRate) { return refreshRate >= static_cast<int>(pc::kFramesPerSecond); }

double StickPosition(int16_t raw) {
  return std::clamp(std::round(raw / 128.0) / kStickSteps, -1.0, 1.0);
}

InputEvent KeyEvent(InputKind kind, KeyCode key) {
  InputEvent event;
  event.kind = kind;
  event.key = key;
  return event;
}

}  // namespace

WindowHost::WindowHost(FrameDriver& driver, const WindowSettings& settings)
    : driver_(driver), settings_(settings) {
  sentAxis_[0] = sentAxis_[1] = kNotSent;
}

// A window destroyed from outside is left to the desktop: SDL would wait for
// it to be hidden, which never comes.
WindowHost::~WindowHost() {
  if (frameLog_ != nullptr) std::fclose(frameLog_);
  if (WindowLost()) return;
  if (controller_ != nullptr) SDL_GameControllerClose(controller_);
  CloseWindow();
  if (sdlStarted_) SDL_Quit();
}

bool WindowHost::Open(std::string& error) {
  if (!settings_.frameLog.empty()) {
    frameLog_ = std::fopen(settings_.frameLog.c_str(), "w");
    if (frameLog_ == nullptr) {
      error = "cannot write the frame log " + settings_.frameLog;
      return false;
    }
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0 && SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  sdlStarted_ = true;
  // A GPU scales the picture for next to nothing. Without one the picture is
  // scaled here and handed over whole: the window's own pixels are the
  // cheapest way, a texture in between only costs time (a software GL a great
  // deal of it). A desktop without such pixels gets the texture.
  if (settings_.present != PresentPath::kWindowPixels && OpenRendererWindow()) return true;
  const bool windowPixels = settings_.present != PresentPath::kRenderer;
  if (windowPixels && (OpenWindow("0", false) || OpenWindow("1", true))) return true;
  error = std::string("cannot open a window: ") + SDL_GetError();
  return false;
}

void WindowHost::CloseWindow() {
  output_.reset();
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  window_ = nullptr;
}

// The window opens hidden: whether a window manager will put it in full
// screen decides how full screen is done, before anything is shown. A window
// tried before goes; with freshVideo the video system starts anew too (so
// that a new framebuffer choice takes effect).
bool WindowHost::CreateWindow(bool freshVideo) {
  if (window_ != nullptr) {
    CloseWindow();
    if (freshVideo) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    }
  }
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow("Die Zepo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kWindowUnitWidth * settings_.scale,
                             kWindowUnitHeight * settings_.scale, flags);
  if (window_ == nullptr) return false;
  SDL_SetWindowMinimumSize(window_, kWindowUnitWidth, kWindowUnitHeight);
  managed_ = HasWindowManager(window_);
  WatchForLostWindow(window_);
  return true;
}

bool WindowHost::OpenRendererWindow() {
  if (!CreateWindow(false)) return false;
  SDL_DisplayMode display{};
  const bool vsync = SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window_), &display) == 0 &&
                     ShowsEveryFrame(display.refresh_rate);
  SDL_Renderer* renderer = settings_.present == PresentPath::kRenderer
                               ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_TARGETTEXTURE)
                               : CreateHardwareRenderer(window_, vsync);
  if (renderer == nullptr) return false;
  WatchForLostWindow(window_);  // a renderer may have made the window anew
  output_ = std::make_unique<RendererOutput>(renderer);
  drawsWithRenderer_ = true;
  SetFullscreen(settings_.fullscreen);
  SDL_ShowWindow(window_);
  SDL_StartTextInput();
  return true;
}

bool WindowHost::OpenWindow(const char* framebufferAcceleration, bool freshVideo) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, framebufferAcceleration);
  if (!CreateWindow(freshVideo)) return false;
  SetFullscreen(settings_.fullscreen);
  SDL_ShowWindow(window_);
  if (SDL_GetWindowSurface(window_) == nullptr) return false;
  output_ = std::make_unique<WindowPixelsOutput>(window_);
  drawsWithRenderer_ = false;
  SDL_StartTextInput();
  return true;
}

void WindowHost::OnRetrace(uint64_t frame, const pc::Screen& screen) {
  Pace(frame);
  const bool presented = Present(screen);
  LogFrame(frame, presented);
  PumpEvents();
  driver_.BeginFrame(frame, screen);
  for (const InputEvent& release : releasesForNextFrame_) driver_.AddLiveEvent(release);
  releasesForNextFrame_.clear();
  pressedThisFrame_.fill(false);
}

void WindowHost::OnConsoleOutput(char c) { std::fputc(c, stdout); }

void WindowHost::OnFileKept(const std::string& path, const std::string& reason) {
  TellFileKept(path, reason);
}

void WindowHost::Pace(uint64_t frame) {
  if (PaceFrame(pacer_, frame, MonotonicNanos()) > 0) SleepUntilNanos(FrameDueNanos(pacer_, frame));
}

// Only a picture that differs from the one on screen is scaled and handed to
// the desktop, and each at most once; a window that was resized or uncovered
// gets the one it has again.
bool WindowHost::Present(const pc::Screen& screen) {
  const bool changed = picture_.Take(screen, output_->Layout());
  if (!changed && !mustPresent_) return false;
  output_->Show(picture_, mustPresent_);
  mustPresent_ = false;
  return true;
}

// frame, when it began and how late (microseconds after it was due), how many
// of the picture's lines went out anew (0: nothing was presented).
void WindowHost::LogFrame(uint64_t frame, bool presented) {
  if (frameLog_ == nullptr) return;
  const uint64_t due = FrameDueNanos(pacer_, frame);
  const uint64_t now = MonotonicNanos();
  const uint64_t late = now > due ? now - due : 0;
  std::fprintf(frameLog_, "%llu %llu %llu %d\n", static_cast<unsigned long long>(frame),
               static_cast<unsigned long long>(now / 1000), static_cast<unsigned long long>(late / 1000),
               presented ? std::max(picture_.changedLineCount(), 1) : 0);
}

bool WindowHost::ReadWindowPixels(std::vector<uint32_t>& pixels, int& width, int& height) {
  return output_ != nullptr && output_->ReadBack(picture_, pixels, width, height);
}

void WindowHost::PumpEvents() {
  if (WindowLost()) pc::SwitchOff();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT: pc::SwitchOff(); break;
      case SDL_SYSWMEVENT:
        if (WindowLost(event.syswm.msg)) pc::SwitchOff();
        break;
      case SDL_WINDOWEVENT: HandleWindowEvent(event.window); break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: HandleKey(event.key); break;
      case SDL_TEXTINPUT: {
        InputEvent typed;
        typed.kind = InputKind::kText;
        typed.text = Utf8ToCp437(event.text.text);
        if (!typed.text.empty()) driver_.AddLiveEvent(typed);
        break;
      }
      case SDL_CONTROLLERDEVICEADDED: HandleControllerAdded(event.cdevice.which); break;
      case SDL_CONTROLLERDEVICEREMOVED: HandleControllerRemoved(event.cdevice.which); break;
      case SDL_CONTROLLERAXISMOTION: HandleControllerAxis(event.caxis); break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: HandleControllerButton(event.cbutton); break;
      default: break;
    }
  }
}

void WindowHost::HandleKey(const SDL_KeyboardEvent& key) {
  const SDL_Scancode scancode = key.keysym.scancode;
  if (scancode == SDL_SCANCODE_F11) {
    if (key.type == SDL_KEYDOWN && key.repeat == 0) SetFullscreen(!fullscreen_);
    return;
  }
  auto code = KeyCodeFromUsbUsage(scancode);
  if (!code || scancode >= SDL_NUM_SCANCODES) return;
  if (key.type == SDL_KEYDOWN) {
    held_[scancode] = true;
    pressedThisFrame_[scancode] = true;
    driver_.AddLiveEvent(KeyEvent(InputKind::kKeyDown, *code));
  } else {
    ReleaseKey(scancode);
  }
}

void WindowHost::ReleaseKey(SDL_Scancode scancode) {
  if (!held_[scancode]) return;
  held_[scancode] = false;
  auto code = KeyCodeFromUsbUsage(scancode);
  if (!code) return;
  const InputEvent release = KeyEvent(InputKind::kKeyUp, *code);
  if (pressedThisFrame_[scancode]) {
    releasesForNextFrame_.push_back(release);
  } else {
    driver_.AddLiveEvent(release);
  }
}

void WindowHost::ReleaseHeldKeys() {
  for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
    ReleaseKey(static_cast<SDL_Scancode>(scancode));
  }
}

void WindowHost::HandleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST: ReleaseHeldKeys(); break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED: mustPresent_ = true; break;
    default: break;
  }
}

// A window manager is asked for full screen. Without one nobody would
// answer, so the window itself becomes a borderless one over the display and
// goes back to where it was.
void WindowHost::SetFullscreen(bool on) {
  if (managed_) {
    SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  } else if (on && !fullscreen_) {
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
    SDL_Rect display{};
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &display) == 0) {
      SDL_SetWindowBordered(window_, SDL_FALSE);
      SDL_SetWindowPosition(window_, display.x, display.y);
      SDL_SetWindowSize(window_, display.w, display.h);
    }
  } else if (!on && fullscreen_) {
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  }
  fullscreen_ = on;
  mustPresent_ = true;
}

void WindowHost::HandleControllerAdded(int deviceIndex) {
  if (controller_ != nullptr || !SDL_IsGameController(deviceIndex)) return;
  controller_ = SDL_GameControllerOpen(deviceIndex);
  if (controller_ == nullptr) return;
  controllerId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_));
  InputEvent connect;
  connect.kind = InputKind::kPadConnect;
  connect.on = true;
  driver_.AddLiveEvent(connect);
  sentAxis_[0] = sentAxis_[1] = kNotSent;
  SendStickAxis(0);
  SendStickAxis(1);
}

void WindowHost::HandleControllerRemoved(SDL_JoystickID instance) {
  if (controller_ == nullptr || instance != controllerId_) return;
  SDL_GameControllerClose(controller_);
  controller_ = nullptr;
  controllerId_ = -1;
  stick_[0] = stick_[1] = 0;
  dpad_[0] = dpad_[1] = 0;
  InputEvent disconnect;
  disconnect.kind = InputKind::kPadConnect;
  disconnect.on = false;
  driver_.AddLiveEvent(disconnect);
}

void WindowHost::HandleControllerAxis(const SDL_ControllerAxisEvent& motion) {
  if (motion.which != controllerId_) return;
  int axis = -1;
  if (motion.axis == SDL_CONTROLLER_AXIS_LEFTX) axis = 0;
  if (motion.axis == SDL_CONTROLLER_AXIS_LEFTY) axis = 1;
  if (axis < 0) return;
  stick_[axis] = StickPosition(motion.value);
  SendStickAxis(axis);
}

void WindowHost::HandleControllerButton(const SDL_ControllerButtonEvent& button) {
  if (button.which != controllerId_) return;
  const bool down = button.state == SDL_PRESSED;
  const int step = down ? 1 : 0;
  switch (button.button) {
    case SDL_CONTROLLER_BUTTON_A:
    case SDL_CONTROLLER_BUTTON_B: {
      InputEvent press;
      press.kind = InputKind::kPadButton;
      press.button = button.button == SDL_CONTROLLER_BUTTON_A ? 0 : 1;
      press.on = down;
      driver_.AddLiveEvent(press);
      break;
    }
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: dpad_[0] = -step; SendStickAxis(0); break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: dpad_[0] = step; SendStickAxis(0); break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: dpad_[1] = -step; SendStickAxis(1); break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: dpad_[1] = step; SendStickAxis(1); break;
    default: break;
  }
}

void WindowHost::SendStickAxis(int axis) {
  const double position = dpad_[axis] != 0 ? dpad_[axis] : stick_[axis];
  if (position == sentAxis_[axis]) return;
  sentAxis_[axis] = position;
  InputEvent move;
  move.kind = InputKind::kPadAxis;
  move.axis = axis;
  move.value = position;
  driver_.AddLiveEvent(move);
}
