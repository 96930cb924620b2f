// The host with a window on the desktop (SDL2): shows the picture at the
// shape of a 1996 monitor, paces the emulated display to real time, and turns
// the desktop's keys, typed text and game controller into PC input.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/frame_driver.h"
#include "host/frame_pacing.h"
#include "host/picture_scaler.h"
#include "host/window_geometry.h"
#include "platform/pc.h"

struct WindowSettings {
  int scale = 3;  // window of 320 x scale by 240 x scale pixels
  bool fullscreen = false;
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

 private:
  bool OpenWindow(const char* framebufferAcceleration);
  void Pace(uint64_t frame);
  void Present(const pc::Screen& screen);
  void FitPicture(SDL_Surface* surface, const pc::Screen& screen);
  void PumpEvents();
  void HandleKey(const SDL_KeyboardEvent& key);
  void ReleaseKey(SDL_Scancode scancode);
  void ReleaseHeldKeys();
  void HandleControllerAdded(int deviceIndex);
  void HandleControllerRemoved(SDL_JoystickID instance);
  void HandleControllerAxis(const SDL_ControllerAxisEvent& motion);
  void HandleControllerButton(const SDL_ControllerButtonEvent& button);
  void SendStickAxis(int axis);
  void ToggleFullscreen();

  FrameDriver& driver_;
  WindowSettings settings_;
  SDL_Window* window_ = nullptr;
  std::vector<uint8_t> rgb_;
  SDL_Surface* staging_ = nullptr;  // 32-bit pixels when the window has another format
  int surfaceWidth_ = 0;
  int surfaceHeight_ = 0;
  int pictureWidth_ = 0;   // of the PC's picture the tables are made for
  int pictureHeight_ = 0;
  PictureRect area_;
  ScaleTables tables_;
  PictureScaler scaler_;
  uint64_t shownVersion_ = 0;
  bool mustPresent_ = true;
  FramePacer pacer_;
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
