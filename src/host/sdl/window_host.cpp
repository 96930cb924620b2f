#include "host/sdl/window_host.h"

#include <algorithm>
#include <cstdio>

#include "host/core/cp437.h"
#include "host/core/key_codes.h"
#include "host/desktop/window_geometry.h"
#include "host/sdl/renderer_output.h"
#include "host/sdl/window_manager.h"
#include "host/sdl/window_pixels_output.h"
#include "host/system/monotonic_clock.h"

namespace {

// Presenting in step with the display holds the emulated display back to the
// desktop's refresh; one at least as fast as the PC's 70 Hz never does.
bool ShowsEveryFrame(int refreshRate) {
  return refreshRate >= static_cast<int>(pc::kFramesPerSecond);
}

// The d-pad's direction along an axis as a button goes down or up.
int DpadDirection(bool down, int towards) { return down ? towards : 0; }

}  // namespace

WindowHost::WindowHost(FrameDriver& driver, const WindowSettings& settings)
    : DesktopWindow(driver), settings_(settings) {}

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

void WindowHost::Show(uint64_t frame, const pc::Screen& screen) {
  const bool presented = Present(frame, screen);
  LogFrame(frame, presented);
}

// Only a picture that differs from the one on screen is scaled and handed to
// the desktop, and each at most once; a window that was resized or uncovered
// gets the one it has again.
bool WindowHost::Present(uint64_t frame, const pc::Screen& screen) {
  bool changed = picture_.Take(screen, output_->Layout());
  changed = driver().DrawGhost(frame, picture_) || changed;
  if (!changed && !mustPresent_) return false;
  output_->Show(picture_, mustPresent_);
  mustPresent_ = false;
  return true;
}

// frame, when it began and how late (microseconds after it was due), how many
// of the picture's lines went out anew (0: nothing was presented).
void WindowHost::LogFrame(uint64_t frame, bool presented) {
  if (frameLog_ == nullptr) return;
  const uint64_t due = FrameDue(frame);
  const uint64_t now = MonotonicNanos();
  const uint64_t late = now > due ? now - due : 0;
  std::fprintf(frameLog_, "%llu %llu %llu %d\n", static_cast<unsigned long long>(frame),
               static_cast<unsigned long long>(now / 1000),
               static_cast<unsigned long long>(late / 1000),
               presented ? std::max(picture_.changedLineCount(), 1) : 0);
}

bool WindowHost::ReadWindowPixels(std::vector<uint32_t>& pixels, int& width, int& height) {
  return output_ != nullptr && output_->ReadBack(picture_, pixels, width, height);
}

void WindowHost::ReadInput(uint64_t /*frame*/) {
  if (WindowLost()) pc::SwitchOff();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        pc::SwitchOff();
        break;
      case SDL_SYSWMEVENT:
        if (WindowLost(event.syswm.msg)) pc::SwitchOff();
        break;
      case SDL_WINDOWEVENT:
        HandleWindowEvent(event.window);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        HandleKey(event.key);
        break;
      case SDL_TEXTINPUT:
        Type(Utf8ToCp437(event.text.text));
        break;
      case SDL_CONTROLLERDEVICEADDED:
        HandleControllerAdded(event.cdevice.which);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        HandleControllerRemoved(event.cdevice.which);
        break;
      case SDL_CONTROLLERAXISMOTION:
        HandleControllerAxis(event.caxis);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        HandleControllerButton(event.cbutton);
        break;
      default:
        break;
    }
  }
}

void WindowHost::HandleKey(const SDL_KeyboardEvent& key) {
  const SDL_Scancode scancode = key.keysym.scancode;
  if (scancode == SDL_SCANCODE_F11) {
    if (key.type == SDL_KEYDOWN && key.repeat == 0) SetFullscreen(!fullscreen_);
    return;
  }
  const auto code = KeyCodeFromUsbUsage(scancode);
  if (!code) return;
  if (key.type == SDL_KEYDOWN) {
    PressKey(*code);
  } else {
    ReleaseKey(*code);
  }
}

void WindowHost::HandleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      ReleaseHeldKeys();
      break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
      mustPresent_ = true;
      break;
    default:
      break;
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
  pad_.Connect(padEvents_);
  SendPadEvents(padEvents_);
}

void WindowHost::HandleControllerRemoved(SDL_JoystickID instance) {
  if (controller_ == nullptr || instance != controllerId_) return;
  SDL_GameControllerClose(controller_);
  controller_ = nullptr;
  controllerId_ = -1;
  pad_.Disconnect(padEvents_);
  SendPadEvents(padEvents_);
}

void WindowHost::HandleControllerAxis(const SDL_ControllerAxisEvent& motion) {
  if (motion.which != controllerId_) return;
  int axis = -1;
  if (motion.axis == SDL_CONTROLLER_AXIS_LEFTX) axis = 0;
  if (motion.axis == SDL_CONTROLLER_AXIS_LEFTY) axis = 1;
  if (axis < 0) return;
  pad_.MoveStick(axis, motion.value, padEvents_);
  SendPadEvents(padEvents_);
}

void WindowHost::HandleControllerButton(const SDL_ControllerButtonEvent& button) {
  if (button.which != controllerId_) return;
  const bool down = button.state == SDL_PRESSED;
  switch (button.button) {
    case SDL_CONTROLLER_BUTTON_A:
      pad_.PressButton(0, down, padEvents_);
      break;
    case SDL_CONTROLLER_BUTTON_B:
      pad_.PressButton(1, down, padEvents_);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      pad_.HoldDpad(0, DpadDirection(down, -1), padEvents_);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      pad_.HoldDpad(0, DpadDirection(down, 1), padEvents_);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      pad_.HoldDpad(1, DpadDirection(down, -1), padEvents_);
      break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      pad_.HoldDpad(1, DpadDirection(down, 1), padEvents_);
      break;
    default:
      break;
  }
  SendPadEvents(padEvents_);
}
