#include "host/sdl/window_host.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "host/cp437.h"
#include "host/file_kept_notice.h"
#include "host/key_codes.h"
#include "host/monotonic_clock.h"
#include "host/window_geometry.h"

namespace {

constexpr int kWindowUnitWidth = 320;   // 4:3 at 320 pixels across
constexpr int kWindowUnitHeight = 240;
constexpr int kLargestSharpFactor = 16;
constexpr double kStickSteps = 256.0;   // stick positions are kept in 1/256 steps
constexpr double kNotSent = 2.0;        // outside -1 .. 1: the next position is always sent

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
    : driver_(driver), settings_(settings), rgb_(pc::kLargestPictureBytes) {
  sentAxis_[0] = sentAxis_[1] = kNotSent;
}

WindowHost::~WindowHost() {
  if (controller_ != nullptr) SDL_GameControllerClose(controller_);
  if (staging_ != nullptr) SDL_FreeSurface(staging_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (sdlStarted_) SDL_Quit();
}

bool WindowHost::Open(std::string& error) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0 && SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  sdlStarted_ = true;
  // The picture is scaled here and handed over whole: the window's own pixels
  // are the cheapest way, a GPU texture in between only costs time (a software
  // GL a great deal of it). A desktop without such pixels gets the texture.
  if (OpenWindow("0") || OpenWindow("1")) return true;
  error = std::string("cannot open a window: ") + SDL_GetError();
  return false;
}

bool WindowHost::OpenWindow(const char* framebufferAcceleration) {
  if (window_ != nullptr) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  }
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, framebufferAcceleration);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("Die Zepo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kWindowUnitWidth * settings_.scale,
                             kWindowUnitHeight * settings_.scale, flags);
  if (window_ == nullptr) return false;
  SDL_SetWindowMinimumSize(window_, kWindowUnitWidth, kWindowUnitHeight);
  if (SDL_GetWindowSurface(window_) == nullptr) return false;
  SDL_StartTextInput();
  return true;
}

void WindowHost::OnRetrace(uint64_t frame, const pc::Screen& screen) {
  Pace(frame);
  if (screen.version != shownVersion_ || mustPresent_) Present(screen);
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

// A new window size or picture size: the picture's area, its scale tables
// and black bars.
void WindowHost::FitPicture(SDL_Surface* surface, const pc::Screen& screen) {
  surfaceWidth_ = surface->w;
  surfaceHeight_ = surface->h;
  pictureWidth_ = screen.width;
  pictureHeight_ = screen.height;
  area_ = PictureArea(surface->w, surface->h);
  tables_ = MakeScaleTables(area_.width, area_.height,
                            SharpScaleFactor(area_, kLargestSharpFactor, screen.width, screen.height),
                            screen.width, screen.height);
  if (staging_ != nullptr) SDL_FreeSurface(staging_);
  staging_ = nullptr;
  if (surface->format->BytesPerPixel != 4) {
    staging_ = SDL_CreateRGBSurfaceWithFormat(0, std::max(area_.width, 1), std::max(area_.height, 1),
                                              32, SDL_PIXELFORMAT_XRGB8888);
  }
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
}

void WindowHost::Present(const pc::Screen& screen) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  const bool refit = mustPresent_ || surface->w != surfaceWidth_ || surface->h != surfaceHeight_ ||
                     screen.width != pictureWidth_ || screen.height != pictureHeight_;
  if (refit) FitPicture(surface, screen);
  pc::RenderScreen(screen, rgb_.data());
  SDL_Surface* canvas = staging_ != nullptr ? staging_ : surface;
  if (area_.width > 0 && area_.height > 0 && SDL_LockSurface(canvas) == 0) {
    const SDL_PixelFormat* format = canvas->format;
    const PixelLayout layout{format->Rshift, format->Gshift, format->Bshift};
    auto* pixels = static_cast<uint32_t*>(canvas->pixels);
    const int pitch = canvas->pitch / 4;
    uint32_t* origin = canvas == staging_ ? pixels : pixels + area_.y * pitch + area_.x;
    scaler_.Scale(rgb_.data(), tables_, layout, origin, pitch);
    SDL_UnlockSurface(canvas);
    if (canvas == staging_) {
      SDL_Rect destination{area_.x, area_.y, area_.width, area_.height};
      SDL_BlitSurface(staging_, nullptr, surface, &destination);
    }
  }
  const SDL_Rect picture{area_.x, area_.y, area_.width, area_.height};
  if (refit) {
    SDL_UpdateWindowSurface(window_);
  } else {
    SDL_UpdateWindowSurfaceRects(window_, &picture, 1);
  }
  shownVersion_ = screen.version;
  mustPresent_ = false;
}

void WindowHost::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT: pc::SwitchOff(); break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseHeldKeys();
        mustPresent_ = true;
        break;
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
    if (key.type == SDL_KEYDOWN && key.repeat == 0) ToggleFullscreen();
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

void WindowHost::ToggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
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
