// The host with a window on the Windows desktop, written against Win32: shows
// the picture at the shape of a 1996 monitor, paces the emulated display to
// real time, and turns key messages, typed text and an XInput controller
// into PC input. F11 switches to a borderless window over the whole monitor
// the window is on; closing the window switches the PC off.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/core/screen_picture.h"
#include "host/desktop/desktop_window.h"
#include "host/desktop/picture_scaler.h"
#include "host/desktop/window_geometry.h"
#include "host/windows/utf16_typing.h"
#include "host/windows/xinput_pad.h"
#include "platform/pc.h"

struct WindowSettings {
  int scale = 3;  // window of 320 x scale by 240 x scale pixels
  bool fullscreen = false;
};

class WindowHost : public DesktopWindow {
 public:
  WindowHost(FrameDriver& driver, const WindowSettings& settings);
  ~WindowHost() override;

  // Opens the window; false with a message when the desktop refuses.
  bool Open(std::string& error);

 private:
  static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void Show(uint64_t frame, const pc::Screen& screen) override;
  void ReadInput(uint64_t frame) override;
  void Present();
  void FitPicture();
  void DrawPicture(HDC dc);
  void Paint();
  bool HandleKey(WPARAM virtualKey, LPARAM lParam, bool down);
  void HandleCharacter(WPARAM unit);
  void ToggleFullscreen();

  WindowSettings settings_;
  HWND window_ = nullptr;
  ScreenPicture picture_;         // the PC's picture in the window's pixel layout
  std::vector<uint32_t> scaled_;  // the picture's area of the window
  BITMAPINFO scaledInfo_{};
  int sourceWidth_ = pc::kGraphicsPictureWidth;  // of the picture the tables are for
  int sourceHeight_ = pc::kGraphicsPictureHeight;
  int clientWidth_ = 0;
  int clientHeight_ = 0;
  PictureRect area_;
  ScaleTables tables_;
  PictureScaler scaler_;
  bool mustPresent_ = true;
  bool havePicture_ = false;
  Utf16Typing typing_;
  XInputPad pad_;
  std::vector<InputEvent> padEvents_;
  bool fullscreen_ = false;
  WINDOWPLACEMENT windowedPlacement_{};
};
