// The host with a window on the desktop (SDL2): shows the picture at the
// shape of a 1996 monitor, paces the emulated display to real time, and turns
// the desktop's keys, typed text and game controller into PC input.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "host/core/screen_picture.h"
#include "host/desktop/desktop_window.h"
#include "host/desktop/pad_port.h"
#include "host/sdl/picture_output.h"
#include "platform/pc.h"

// Who scales the picture: the desktop's GPU when it has one, else the CPU
// into the window's own pixels; either can be asked for.
enum class PresentPath { kAuto, kWindowPixels, kRenderer };

struct WindowSettings {
  int scale = 3;  // window of 320 x scale by 240 x scale pixels
  bool fullscreen = false;
  PresentPath present = PresentPath::kAuto;
  std::string frameLog;  // "" = none; else one line a frame on its pacing
};

class WindowHost : public DesktopWindow {
 public:
  WindowHost(FrameDriver& driver, const WindowSettings& settings);
  ~WindowHost() override;

  // Opens the window; false with a message when the desktop refuses.
  bool Open(std::string& error);

  // The window's pixels as last shown (0xRRGGBB, row by row).
  bool ReadWindowPixels(std::vector<uint32_t>& pixels, int& width, int& height);
  bool DrawsWithRenderer() const { return drawsWithRenderer_; }

 private:
  bool CreateWindow(bool freshVideo);
  bool OpenRendererWindow();
  bool OpenWindow(const char* framebufferAcceleration, bool freshVideo);
  void CloseWindow();
  void Show(uint64_t frame, const pc::Screen& screen) override;
  bool Present(uint64_t frame, const pc::Screen& screen);
  void LogFrame(uint64_t frame, bool presented);
  void ReadInput(uint64_t frame) override;
  void HandleWindowEvent(const SDL_WindowEvent& event);
  void HandleKey(const SDL_KeyboardEvent& key);
  void HandleControllerAdded(int deviceIndex);
  void HandleControllerRemoved(SDL_JoystickID instance);
  void HandleControllerAxis(const SDL_ControllerAxisEvent& motion);
  void HandleControllerButton(const SDL_ControllerButtonEvent& button);
  void SetFullscreen(bool on);

  WindowSettings settings_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<PictureOutput> output_;
  bool drawsWithRenderer_ = false;
  bool managed_ = true;  // a window manager places the window
  bool fullscreen_ = false;
  SDL_Rect windowed_{};  // where the window was before full screen, without a manager
  ScreenPicture picture_;
  bool mustPresent_ = true;
  std::FILE* frameLog_ = nullptr;
  SDL_GameController* controller_ = nullptr;
  SDL_JoystickID controllerId_ = -1;
  PadPort pad_;
  std::vector<InputEvent> padEvents_;
  bool sdlStarted_ = false;
};
