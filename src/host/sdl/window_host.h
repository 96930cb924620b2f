// The host with a window on the desktop (SDL2): shows the picture at the
// shape of a 1996 monitor, paces the emulated display to real time, and turns
// the desktop's keys, typed text and game controller into PC input.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "host/desktop/frame_driver.h"
#include "host/core/frame_pacing.h"
#include "host/core/screen_picture.h"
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

class WindowHost : public pc::Host {
 public:
  WindowHost(FrameDriver& driver, const WindowSettings& settings);
  ~WindowHost() override;
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  // Opens the window; false with a message when the desktop refuses.
  bool Open(std::string& error);
  void OnRetrace(uint64_t frame, const pc::Screen& screen) override;
  void OnConsoleOutput(char c) override;
  void OnFileKept(const std::string& path, const std::string& reason) override;

  // The window's pixels as last shown (0xRRGGBB, row by row).
  bool ReadWindowPixels(std::vector<uint32_t>& pixels, int& width, int& height);
  bool DrawsWithRenderer() const { return drawsWithRenderer_; }

 private:
  bool CreateWindow(bool freshVideo);
  bool OpenRendererWindow();
  bool OpenWindow(const char* framebufferAcceleration, bool freshVideo);
  void CloseWindow();
  void Pace(uint64_t frame);
  bool Present(const pc::Screen& screen);
  void LogFrame(uint64_t frame, bool presented);
  void PumpEvents();
  void HandleWindowEvent(const SDL_WindowEvent& event);
  void HandleKey(const SDL_KeyboardEvent& key);
  void ReleaseKey(SDL_Scancode scancode);
  void ReleaseHeldKeys();
  void HandleControllerAdded(int deviceIndex);
  void HandleControllerRemoved(SDL_JoystickID instance);
  void HandleControllerAxis(const SDL_ControllerAxisEvent& motion);
  void HandleControllerButton(const SDL_ControllerButtonEvent& button);
  void SendStickAxis(int axis);
  void SetFullscreen(bool on);

  FrameDriver& driver_;
  WindowSettings settings_;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<PictureOutput> output_;
  bool drawsWithRenderer_ = false;
  bool managed_ = true;      // a window manager places the window
  bool fullscreen_ = false;
  SDL_Rect windowed_{};      // where the window was before full screen, without a manager
  ScreenPicture picture_;
  bool mustPresent_ = true;
  FramePacer pacer_;
  std::FILE* frameLog_ = nullptr;
  std::array<bool, SDL_NUM_SCANCODES> held_{};
  // Keys that went down since the last retrace: a release that follows before
  // the game could see the press waits one frame.
  std::array<bool, SDL_NUM_SCANCODES> pressedThisFrame_{};
  std::vector<InputEvent> releasesForNextFrame_;
  SDL_GameController* controller_ = nullptr;
  SDL_JoystickID controllerId_ = -1;
  double stick_[2] = {0, 0};    // left stick, -1 .. 1
  int dpad_[2] = {0, 0};        // -1, 0, 1
  double sentAxis_[2] = {0, 0};  // what the game port was last given
  bool sdlStarted_ = false;
};
