// The host with a window on the desktop (SDL2): shows the picture at the
// shape of a 1996 monitor, paces the emulated display to real time, and turns
// the desktop's keys, typed text and game controller into PC input.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/frame_driver.h"
#include "host/frame_pacing.h"
#include "host/held_keys.h"
#include "host/pad_port.h"
#include "host/picture_scaler.h"
#include "host/window_geometry.h"
#include "host/window_settings.h"
#include "platform/pc.h"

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
  void ReleaseHeldKeys();
  void HandleControllerAdded(int deviceIndex);
  void HandleControllerRemoved(SDL_JoystickID instance);
  void HandleControllerAxis(const SDL_ControllerAxisEvent& motion);
  void HandleControllerButton(const SDL_ControllerButtonEvent& button);
  void SendPadEvents();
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
  HeldKeys keys_;
  SDL_GameController* controller_ = nullptr;
  SDL_JoystickID controllerId_ = -1;
  PadPort pad_;
  std::vector<InputEvent> padEvents_;
  bool sdlStarted_ = false;
};
