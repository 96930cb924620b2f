/*
 * Puts the PC's picture into a Win32 window and turns the window's messages into input, both
 * driven by calls for a frame. ReadInput empties the message queue; WindowProcedure finds the host
 * for each message and HandleMessage acts on it. Show takes the screen, and Present brings it into
 * scaled_, the buffer from which both a direct draw and WM_PAINT copy. FitPicture rebuilds that
 * buffer and its scale tables when a size changes, and mustPresent_ makes the next Show present
 * even an unchanged picture.
 */
#include "host/windows/window_host.h"

#include <algorithm>

#include "host/windows/program_resources.h"
#include "host/windows/windows_keys.h"

namespace {

constexpr wchar_t kWindowClass[] = L"DieZepoWindow";
constexpr wchar_t kWindowTitle[] = L"Die Zepo";
constexpr DWORD kWindowedStyle = WS_OVERLAPPEDWINDOW;
constexpr DWORD kFullscreenStyle = WS_POPUP;
constexpr LPARAM kPreviouslyDownBit = LPARAM{1} << 30;

// The window size whose client area is width x height.
SIZE OuterSize(int width, int height) {
  RECT rect{0, 0, width, height};
  AdjustWindowRectEx(&rect, kWindowedStyle, FALSE, 0);
  return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

}  // namespace

WindowHost::WindowHost(FrameDriver& driver, const WindowSettings& settings)
    : DesktopWindow(driver), settings_(settings) {}

// The window goes without telling the host: the run is over, so the focus it
// loses on the way releases no keys any more.
WindowHost::~WindowHost() {
  if (window_ == nullptr) return;
  SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  DestroyWindow(window_);
}

bool WindowHost::Open(std::string& error) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = WindowProcedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(ZEPO_PROGRAM_ICON));
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  windowClass.lpszClassName = kWindowClass;
  // A class left from an earlier window of this process serves as well, so that one error is let
  // through.
  if (RegisterClassExW(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    error = "cannot open a window: the window class is refused";
    return false;
  }
  const SIZE outer =
      OuterSize(kWindowUnitWidth * settings_.scale, kWindowUnitHeight * settings_.scale);
  // Starts as the window's own size: if the work area cannot be read, the window opens at 0, 0.
  // Otherwise it is centred: 976 pixels in a work area of 1920 start at 472. A window larger than
  // the work area starts at its top left corner, which keeps the title bar in reach.
  RECT work{0, 0, outer.cx, outer.cy};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int x = work.left + std::max<int>(0, (work.right - work.left - outer.cx) / 2);
  const int y = work.top + std::max<int>(0, (work.bottom - work.top - outer.cy) / 2);
  window_ = CreateWindowExW(0, kWindowClass, kWindowTitle, kWindowedStyle, x, y, outer.cx, outer.cy,
                            nullptr, nullptr, instance, this);
  if (window_ == nullptr) {
    error = "cannot open a window (error " + std::to_string(GetLastError()) + ")";
    return false;
  }
  ShowWindow(window_, SW_SHOWNORMAL);
  // Done after the window is shown normally, so that ToggleFullscreen has a windowed placement to
  // save and return to.
  if (settings_.fullscreen) ToggleFullscreen();
  UpdateWindow(window_);
  return true;
}

LRESULT CALLBACK WindowHost::WindowProcedure(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    auto* opening = static_cast<WindowHost*>(create->lpCreateParams);
    // CreateWindowExW sends further messages before it returns, and their handlers already need
    // window_.
    opening->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(opening));
  }
  auto* host = reinterpret_cast<WindowHost*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // No host is stored before WM_NCCREATE or after the destructor has cleared it; such messages get
  // the default treatment.
  if (host == nullptr || host->window_ != window)
    return DefWindowProcW(window, message, wParam, lParam);
  return host->HandleMessage(message, wParam, lParam);
}

LRESULT WindowHost::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      // DefWindowProcW would destroy the window here; it stays until the destructor, since the run
      // still uses it.
      pc::SwitchOff();
      return 0;
    case WM_KILLFOCUS:
      ReleaseHeldKeys();
      return 0;
    case WM_SIZE:
      mustPresent_ = true;
      FitPicture();
      return 0;
    case WM_GETMINMAXINFO: {
      // The minimum counts the frame and title bar too, so it is worked out from the smallest
      // client area.
      const SIZE smallest = OuterSize(kWindowUnitWidth, kWindowUnitHeight);
      reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = POINT{smallest.cx, smallest.cy};
      return 0;
    }
    case WM_ERASEBKGND:
      // Nonzero says the background is done. Paint covers the whole client area itself, and an
      // erase before it would flicker.
      return 1;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
      // A key HandleKey declines goes on to DefWindowProcW, which makes WM_CLOSE of Alt+F4.
      if (HandleKey(wParam, lParam, message == WM_KEYDOWN || message == WM_SYSKEYDOWN)) return 0;
      break;
    case WM_CHAR:
      HandleCharacter(wParam);
      return 0;
    case WM_SYSCHAR:
      return 0;  // Alt is a key of the game: no menu, no beep
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

void WindowHost::Show(uint64_t frame, const pc::Screen& screen) {
  bool changed = picture_.Take(screen, PixelLayout{});
  // DrawGhost stands left of the || so that it runs even when the picture has changed; the other
  // way round the ghost would be missing from those frames.
  changed = driver().DrawGhost(frame, picture_) || changed;
  if (changed || mustPresent_) Present();
}

// A new client size or picture size: the picture's area and its scale tables.
void WindowHost::FitPicture() {
  RECT client{};
  GetClientRect(window_, &client);
  clientWidth_ = client.right - client.left;
  clientHeight_ = client.bottom - client.top;
  area_ = PictureArea(clientWidth_, clientHeight_);
  // Before the first picture the tables are made for the default source size and scaled_ stays
  // black.
  if (havePicture_) {
    sourceWidth_ = picture_.width();
    sourceHeight_ = picture_.height();
  }
  tables_ = MakeScaleTables(sourceWidth_, sourceHeight_, area_.width, area_.height,
                            SharpScaleFactor(area_.width, sourceWidth_, kLargestSharpFactor),
                            SharpScaleFactor(area_.height, sourceHeight_, kLargestSharpFactor));
  // An area without width or height leaves scaled_ empty, which the scaling and drawing code takes
  // as nothing to do.
  scaled_.assign(static_cast<size_t>(std::max(area_.width, 0)) * std::max(area_.height, 0), 0);
  scaledInfo_ = BITMAPINFO{};
  BITMAPINFOHEADER& header = scaledInfo_.bmiHeader;
  header.biSize = sizeof header;
  header.biWidth = area_.width;
  header.biHeight = -area_.height;  // top line first
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biCompression = BI_RGB;
  if (havePicture_ && !scaled_.empty()) {
    scaler_.Scale(picture_.pixels(), tables_, scaled_.data(), area_.width);
  }
  // The drawing itself waits for WM_PAINT, which ReadInput dispatches.
  InvalidateRect(window_, nullptr, FALSE);
}

void WindowHost::DrawPicture(HDC dc) {
  if (scaled_.empty()) return;
  SetDIBitsToDevice(dc, area_.x, area_.y, static_cast<DWORD>(area_.width),
                    static_cast<DWORD>(area_.height), 0, 0, 0, static_cast<UINT>(area_.height),
                    scaled_.data(), &scaledInfo_, DIB_RGB_COLORS);
}

// The black bars around the picture and the picture.
void WindowHost::Paint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window_, &paint);
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  // Top, bottom, left and right, without overlap. In a client area of 1000 x 600 the picture is
  // 800 x 600 at x = 100: the side bars run from 0 to 100 and 900 to 1000, and the other two are
  // empty.
  const RECT bars[] = {
      {0, 0, clientWidth_, area_.y},
      {0, area_.y + area_.height, clientWidth_, clientHeight_},
      {0, area_.y, area_.x, area_.y + area_.height},
      {area_.x + area_.width, area_.y, clientWidth_, area_.y + area_.height},
  };
  for (const RECT& bar : bars) FillRect(dc, &bar, black);
  DrawPicture(dc);
  EndPaint(window_, &paint);
}

// The picture just taken: all of it after a change of size, else the rows
// whose lines changed.
void WindowHost::Present() {
  const bool newSize =
      !havePicture_ || picture_.width() != sourceWidth_ || picture_.height() != sourceHeight_;
  // Set after the test above, which needs the old value, and before FitPicture, which uses
  // picture_ only once this is true.
  havePicture_ = true;
  if (mustPresent_ || newSize) {
    FitPicture();
  } else if (!scaled_.empty()) {
    // Rows that did not change keep their pixels from earlier frames, so scaled_ must not be
    // cleared between presents.
    scaler_.Scale(picture_.pixels(), tables_, scaled_.data(), area_.width, picture_.changedLines());
    HDC dc = GetDC(window_);
    DrawPicture(dc);
    ReleaseDC(window_, dc);
  }
  mustPresent_ = false;
}

// The window's messages, then the controller.
void WindowHost::ReadInput(uint64_t frame) {
  MSG message;
  // Never waits: the loop ends when the queue is empty. TranslateMessage posts WM_CHAR to this
  // same queue, so typed text is handled in the same call as its key.
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  pad_.Poll(frame, padEvents_);
  SendPadEvents(padEvents_);
}

// False for a key Windows should see as well (Alt+F4 closes the window).
bool WindowHost::HandleKey(WPARAM virtualKey, LPARAM lParam, bool down) {
  const auto key = static_cast<uint32_t>(virtualKey);
  if (key == kVirtualKeyF11) {
    // A held F11 repeats with the bit set, so it toggles once for each press.
    if (down && (lParam & kPreviouslyDownBit) == 0) ToggleFullscreen();
    return true;
  }
  // The high bit of GetKeyState means Alt is down; F4 alone is a key for the PC.
  if (key == kVirtualKeyF4 && (GetKeyState(VK_MENU) & 0x8000) != 0) return false;
  const auto code = KeyCodeFromKeyMessage(key, static_cast<uint32_t>(lParam));
  if (!code) return true;
  if (down) {
    PressKey(*code);
  } else {
    ReleaseKey(*code);
  }
  return true;
}

void WindowHost::HandleCharacter(WPARAM unit) { Type(typing_.Take(static_cast<uint16_t>(unit))); }

// Borderless over the monitor the window is on, and back to where it was.
void WindowHost::ToggleFullscreen() {
  if (!fullscreen_) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    // The placement is saved before the style changes, and a failure leaves the window and
    // fullscreen_ as they were.
    windowedPlacement_.length = sizeof windowedPlacement_;
    if (!GetWindowPlacement(window_, &windowedPlacement_) ||
        !GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTONEAREST), &monitor)) {
      return;
    }
    SetWindowLongPtrW(window_, GWL_STYLE, kFullscreenStyle | WS_VISIBLE);
    const RECT& screen = monitor.rcMonitor;
    SetWindowPos(window_, HWND_TOP, screen.left, screen.top, screen.right - screen.left,
                 screen.bottom - screen.top, SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
  } else {
    SetWindowLongPtrW(window_, GWL_STYLE, kWindowedStyle | WS_VISIBLE);
    SetWindowPlacement(window_, &windowedPlacement_);
    // Moves nothing; SWP_FRAMECHANGED makes Windows apply the frame of the restored style.
    SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_FRAMECHANGED);
  }
  fullscreen_ = !fullscreen_;
  mustPresent_ = true;
}
