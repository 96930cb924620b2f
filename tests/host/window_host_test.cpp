// The window host on SDL's dummy video driver: desktop keys, typed text, focus
// and a game controller become PC input at the right frames, and closing the
// window switches the PC off.
#ifdef ZEPO_HAVE_SDL

#include "host/sdl/window_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include "e2e/game_run.h"
#include "host/core/host_options.h"
#include "host/desktop/run_plan.h"
#include "support/test_pc.h"

namespace {

// Linear filtering on a renderer rounds its own way: at most this much apart
// in a colour channel from the CPU's blend.
constexpr int kRendererRounding = 1;

// Pushes prepared desktop events just before the window host pumps them.
class ScriptedDesktop : public pc::Host {
 public:
  explicit ScriptedDesktop(WindowHost& window) : window_(window) {}
  void OnRetrace(uint64_t frame, const pc::Screen& screen) override {
    lastFrame = frame;
    if (beforeFrame) beforeFrame(frame);
    window_.OnRetrace(frame, screen);
  }
  void OnConsoleOutput(char c) override { window_.OnConsoleOutput(c); }

  std::function<void(uint64_t)> beforeFrame;
  uint64_t lastFrame = 0;

 private:
  WindowHost& window_;
};

void PushKey(Uint32 type, SDL_Scancode scancode, bool repeat = false) {
  SDL_Event event{};
  event.type = type;
  event.key.type = type;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.scancode = scancode;
  SDL_PushEvent(&event);
}

void PushText(const char* utf8) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  SDL_strlcpy(event.text.text, utf8, sizeof event.text.text);
  SDL_PushEvent(&event);
}

void PushFocusLost() {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&event);
}

void PushQuit() {
  SDL_Event event{};
  event.type = SDL_QUIT;
  SDL_PushEvent(&event);
}

WindowSettings SmallWindow() {
  WindowSettings settings;
  settings.scale = 1;
  return settings;
}

constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr uint16_t kLineOffset = 82;

uint8_t PatternColour(int x, int y) { return static_cast<uint8_t>(x * 7 + y * 3); }

void PutPixel(int x, int y, uint8_t colour) {
  pc::Out(0x3C4, 2);
  pc::Out(0x3C5, static_cast<uint8_t>(1u << (x % 4)));
  pc::WriteVideo(static_cast<uint16_t>(y * kLineOffset + x / 4), colour);
}

// Mode 13h as the game sets it up (unchained, 82-byte lines) showing a
// picture whose every pixel tells where it is.
void DrawPattern() {
  pc::BiosSetVideoMode(0x13);
  pc::Out(0x3D4, 0x13);
  pc::Out(0x3D5, kLineOffset / 2);
  pc::Out(0x3C8, 0);
  for (int i = 0; i < 256; ++i) {
    pc::Out(0x3C9, static_cast<uint8_t>(i / 4));
    pc::Out(0x3C9, static_cast<uint8_t>(63 - i / 4));
    pc::Out(0x3C9, static_cast<uint8_t>(i % 64));
  }
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) PutPixel(x, y, PatternColour(x, y));
  }
}

std::string EventLines(const std::filesystem::path& recording) {
  std::ifstream in(recording);
  std::string lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] != '#') lines += line + "\n";
  }
  return lines;
}

class WindowHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    dir = testing_pc::ScratchDirectory("window-host");
  }

  // Runs the PC idle in a window until it is switched off; returns the
  // recording's event lines. afterPowerOn draws on the PC, beforeClosing
  // looks at the window.
  std::string Run(const std::function<void(uint64_t)>& beforeFrame, uint64_t frames = 14,
                  WindowSettings settings = SmallWindow(),
                  const std::function<void()>& afterPowerOn = {},
                  const std::function<void(WindowHost&)>& beforeClosing = {}) {
    FrameDriverSetup setup;
    setup.frames = frames;
    setup.recordFile = (dir / "window.rec").string();
    FrameDriver driver;
    std::string error;
    EXPECT_TRUE(driver.Open(setup, error)) << error;
    {
      WindowHost window(driver, settings);
      if (!window.Open(error)) {
        ADD_FAILURE() << error;
        return "";
      }
      ScriptedDesktop desktop(window);
      desktop.beforeFrame = beforeFrame;
      pc::Config config;
      config.currentDirectory = dir.string();
      pc::PowerOn(config, desktop);
      try {
        if (afterPowerOn) afterPowerOn();
        while (true) pc::Idle();
      } catch (const pc::PowerOff&) {
      }
      lastFrame = desktop.lastFrame;
      if (beforeClosing) beforeClosing(window);
    }
    EXPECT_TRUE(driver.Finish(error)) << error;
    return EventLines(dir / "window.rec");
  }

  std::filesystem::path dir;
  uint64_t lastFrame = 0;
};

TEST_F(WindowHostTest, KeysArriveByPositionAtTheNextFrame) {
  const std::string events = Run([](uint64_t frame) {
    switch (frame) {
      case 2:
        PushKey(SDL_KEYDOWN, SDL_SCANCODE_RIGHT);
        break;
      case 3:
        PushKey(SDL_KEYDOWN, SDL_SCANCODE_RIGHT, true);
        break;  // typematic
      case 4:
        PushKey(SDL_KEYUP, SDL_SCANCODE_RIGHT);
        break;
      case 5:  // a tap quicker than a frame: the release waits one frame
        PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
        PushKey(SDL_KEYUP, SDL_SCANCODE_RETURN);
        break;
      case 7:
        PushKey(SDL_KEYDOWN, SDL_SCANCODE_Z);
        break;  // Y on a German keyboard
      case 8:
        PushKey(SDL_KEYUP, SDL_SCANCODE_Z);
        break;
      case 9:
        PushKey(SDL_KEYDOWN, SDL_SCANCODE_RSHIFT);
        break;
      case 10:
        PushKey(SDL_KEYUP, SDL_SCANCODE_F13);
        break;  // no PC/AT key: nothing
      case 11:
        PushKey(SDL_KEYUP, SDL_SCANCODE_LEFT);
        break;  // never pressed: nothing
      case 12:
        PushKey(SDL_KEYUP, SDL_SCANCODE_RSHIFT);
        break;
      default:
        break;
    }
  });
  EXPECT_EQ(events,
            "2 key down right\n"
            "3 key down right\n"
            "4 key up right\n"
            "5 key down enter\n"
            "6 key up enter\n"
            "7 key down z\n"
            "8 key up z\n"
            "9 key down 0x36\n"
            "12 key up 0x36\n");
}

TEST_F(WindowHostTest, LosingFocusReleasesEveryHeldKey) {
  const std::string events = Run([](uint64_t frame) {
    if (frame == 2) {
      PushKey(SDL_KEYDOWN, SDL_SCANCODE_LEFT);
      PushKey(SDL_KEYDOWN, SDL_SCANCODE_LALT);
    }
    if (frame == 3) PushKey(SDL_KEYDOWN, SDL_SCANCODE_P);
    if (frame == 5) PushFocusLost();
    if (frame == 6) PushKey(SDL_KEYUP, SDL_SCANCODE_LEFT);  // already let go
  });
  EXPECT_EQ(events,
            "2 key down left\n"
            "2 key down alt\n"
            "3 key down p\n"
            "5 key up p\n"
            "5 key up alt\n"  // by make code, the extended keys (left) last
            "5 key up left\n");
}

TEST_F(WindowHostTest, TypedTextArrivesInCodePage437) {
  const std::string events = Run([](uint64_t frame) {
    if (frame == 3) PushText("Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC");  // the euro sign has no place
    if (frame == 4) PushText("\xE2\x82\xAC");
  });
  EXPECT_EQ(events, "3 text Gr\xC3\xBC\xC3\x9F \n");
}

TEST_F(WindowHostTest, ClosingTheWindowSwitchesThePcOff) {
  Run([](uint64_t frame) {
    if (frame == 6) PushQuit();
  });
  EXPECT_EQ(lastFrame, 6u);
}

// A session of the real game in the window, closed by its close button:
// replayed headless by the program without --frames, it plays to the frame
// the window closed on, the same frames the window showed, and stops there.
TEST_F(WindowHostTest, AWindowSessionClosedByItsButtonReplaysHeadlessToItsEndAndStops) {
  constexpr uint64_t kClosedAt = 420;
  const std::filesystem::path gameDir = dir / "game";
  std::filesystem::create_directories(gameDir);
  std::filesystem::copy(e2e::BuiltDataFolder(), gameDir / "DATA",
                        std::filesystem::copy_options::recursive);
  const std::filesystem::path recording = dir / "session.rec";
  const std::filesystem::path trace = dir / "window.jsonl";
  const ParsedOptions parsed = ParseHostOptions(
      {"--dir", gameDir.string(), "--record", recording.string(), "--trace", trace.string()});
  ASSERT_EQ(parsed.error, "");
  RunPlan plan;
  std::string error;
  ASSERT_TRUE(PlanRun(parsed.options, pc::DosTime{6, 30, 0, 0}, plan, error)) << error;
  FrameDriver driver;
  ASSERT_TRUE(driver.Open(plan.driver, error)) << error;
  {
    WindowHost window(driver, SmallWindow());
    ASSERT_TRUE(window.Open(error)) << error;
    ScriptedDesktop desktop(window);
    desktop.beforeFrame = [](uint64_t frame) {
      switch (frame) {
        case 150:
          PushKey(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
          break;  // the title
        case 152:
          PushKey(SDL_KEYUP, SDL_SCANCODE_RETURN);
          break;
        case 230:
          PushKey(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
          break;  // into the ride
        case 232:
          PushKey(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
          break;
        case 330:
          PushKey(SDL_KEYDOWN, SDL_SCANCODE_LEFT);
          break;
        case 345:
          PushKey(SDL_KEYUP, SDL_SCANCODE_LEFT);
          break;
        case kClosedAt:
          PushQuit();
          break;
        default:
          break;
      }
    };
    EXPECT_EQ(RunGameOnPc(plan, desktop), 0);
  }
  ASSERT_TRUE(driver.Finish(error)) << error;
  const std::string recorded = testing_files::ReadWholeFile(recording);
  EXPECT_NE(recorded.find("key down left"), std::string::npos) << recorded;
  EXPECT_NE(recorded.find("\n# end frame " + std::to_string(kClosedAt) + "\n"), std::string::npos)
      << recorded;

  e2e::GameRunOptions replay;
  replay.frames = std::nullopt;
  replay.hostOptions = {"--replay", recording.string()};
  replay.timeoutSeconds = 120;
  const e2e::GameRun run = e2e::RunGame(replay);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  ASSERT_EQ(run.trace.size(), kClosedAt) << "frames 0 .. " << kClosedAt - 1 << ", then off";
  EXPECT_EQ(run.trace.back().Text("screen"), "ride");
  std::istringstream windowTrace(testing_files::ReadWholeFile(trace));
  std::string line;
  for (const testing_trace::TraceLine& replayed : run.trace) {
    ASSERT_TRUE(std::getline(windowTrace, line));
    const auto shown = testing_trace::ParseTraceLine(line);
    ASSERT_TRUE(shown) << line;
    ASSERT_EQ(shown->numbers, replayed.numbers) << "frame " << replayed.Number("frame");
    ASSERT_EQ(shown->texts, replayed.texts) << "frame " << replayed.Number("frame");
  }
}

TEST_F(WindowHostTest, AGameControllerBecomesJoystickA) {
  SDL_Joystick* stick = nullptr;
  const std::string events = Run([&](uint64_t frame) {
    if (frame == 1) {
      const int index = SDL_JoystickAttachVirtual(
          SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
      ASSERT_GE(index, 0) << SDL_GetError();
      stick = SDL_JoystickOpen(index);
      ASSERT_NE(stick, nullptr) << SDL_GetError();
    }
    if (frame == 3) SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, -16384);
    if (frame == 4) SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    if (frame == 5) SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1);
    if (frame == 6) {
      SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 0);
      SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_B, 1);
    }
    if (frame == 7) SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0);
    if (frame == 8) {
      SDL_JoystickClose(stick);
      SDL_JoystickDetachVirtual(0);
    }
  });
  EXPECT_EQ(events,
            "1 pad connect\n"
            "1 pad x 0\n"
            "1 pad y 0\n"
            "3 pad x -0.5\n"
            "4 pad button 1 down\n"
            "5 pad y 1\n"
            "6 pad button 1 up\n"
            "6 pad button 2 down\n"
            "7 pad y 0\n"
            "8 pad x 0\n"  // SDL lets go of everything as the controller goes
            "8 pad button 2 up\n"
            "8 pad disconnect\n");
}

// OpenGL without a display: Mesa's rasteriser on the CPU behind SDL's
// offscreen video driver, a stand-in for a desktop's GPU that filters as a
// GPU does. Mesa's driver leaves allocations behind as it is unloaded, which
// the leak checker of a sanitizer build reports; there the plain build's run
// of these tests stands.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kLeakChecked = true;
#else
constexpr bool kLeakChecked = false;
#endif

void UseOffscreenOpenGl() {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
}

TEST_F(WindowHostTest, ASoftwareRasteriserIsNotTakenForAGpu) {
  if (kLeakChecked) GTEST_SKIP() << "Mesa's driver leaks as it is unloaded";
  UseOffscreenOpenGl();
  bool drewWithRenderer = true;
  Run(nullptr, 2, SmallWindow(), {},
      [&](WindowHost& window) { drewWithRenderer = window.DrawsWithRenderer(); });
  EXPECT_FALSE(drewWithRenderer);
}

TEST_F(WindowHostTest, TheRendererShowsWhatTheWindowsOwnPixelsShow) {
  if (kLeakChecked) GTEST_SKIP() << "Mesa's driver leaks as it is unloaded";
  struct Shown {
    std::vector<uint32_t> pixels;
    int width = 0;
    int height = 0;
  };
  Shown shown[2];
  // The renderer's turn comes second: the fixture set the dummy driver.
  const PresentPath paths[2] = {PresentPath::kWindowPixels, PresentPath::kRenderer};
  for (int i = 0; i < 2; ++i) {
    WindowSettings settings;
    settings.scale = 3;
    settings.present = paths[i];
    if (paths[i] == PresentPath::kRenderer) UseOffscreenOpenGl();
    Run(nullptr, 4, settings, DrawPattern, [&](WindowHost& window) {
      EXPECT_EQ(window.DrawsWithRenderer(), paths[i] == PresentPath::kRenderer);
      EXPECT_TRUE(window.ReadWindowPixels(shown[i].pixels, shown[i].width, shown[i].height));
    });
  }
  ASSERT_EQ(shown[0].width, 960);
  ASSERT_EQ(shown[0].height, 720);
  ASSERT_EQ(shown[1].width, shown[0].width);
  ASSERT_EQ(shown[1].height, shown[0].height);
  std::set<uint32_t> colours;
  int largest = 0;
  for (size_t p = 0; p < shown[0].pixels.size(); ++p) {
    colours.insert(shown[0].pixels[p]);
    for (int shift = 0; shift < 24; shift += 8) {
      const int a = static_cast<int>((shown[0].pixels[p] >> shift) & 0xFF);
      const int b = static_cast<int>((shown[1].pixels[p] >> shift) & 0xFF);
      largest = std::max(largest, std::abs(a - b));
    }
  }
  EXPECT_GT(colours.size(), 256u) << "the pattern, its edges smoothed";
  EXPECT_LE(largest, kRendererRounding) << "the two paths differ by more than rounding";
  // The sharp columns are the very source pixels in both.
  EXPECT_EQ(shown[0].pixels[300 * 960 + 3 * 100 + 1], shown[1].pixels[300 * 960 + 3 * 100 + 1]);
}

TEST_F(WindowHostTest, AnUnchangedPictureIsNotPresentedAgain) {
  WindowSettings settings = SmallWindow();
  settings.frameLog = (dir / "frames.log").string();
  Run(
      [](uint64_t frame) {
        if (frame == 5) PutPixel(10, 10, PatternColour(10, 10));  // drawn again as it was
        if (frame == 9) PutPixel(10, 120, 0);
      },
      14, settings, DrawPattern);
  std::ifstream log(dir / "frames.log");
  std::map<uint64_t, int> linesShown;
  uint64_t frame = 0, began = 0, late = 0;
  int lines = 0;
  while (log >> frame >> began >> late >> lines) linesShown[frame] = lines;
  ASSERT_GE(linesShown.size(), 14u);
  EXPECT_GT(linesShown[1], 0) << "the pattern";
  for (uint64_t f = 3; f < 14; ++f) {
    const bool changeShows = f == 9 || f == 10;
    if (!changeShows) {
      EXPECT_EQ(linesShown[f], 0) << "frame " << f;
    }
  }
  EXPECT_EQ(linesShown[9] + linesShown[10], 1) << "only the changed line, once";
}

// The window the host opened (the only one there is).
SDL_Window* OpenWindow() {
  for (Uint32 id = 1; id < 4096; ++id) {
    if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
  }
  return nullptr;
}

// The window's pixels that are black, and those of the given colour.
struct PixelCount {
  int black = 0;
  int coloured = 0;
  int all = 0;
};

PixelCount CountPixels(int top, int bottom, Uint8 r, Uint8 g, Uint8 b) {
  PixelCount count;
  SDL_Surface* surface = SDL_GetWindowSurface(OpenWindow());
  if (surface == nullptr || SDL_LockSurface(surface) != 0) return count;
  for (int y = top; y < bottom && y < surface->h; ++y) {
    for (int x = 0; x < surface->w; ++x) {
      Uint32 pixel = 0;
      std::memcpy(&pixel,
                  static_cast<Uint8*>(surface->pixels) + y * surface->pitch +
                      x * surface->format->BytesPerPixel,
                  surface->format->BytesPerPixel);
      Uint8 pr, pg, pb;
      SDL_GetRGB(pixel, surface->format, &pr, &pg, &pb);
      count.black += pr == 0 && pg == 0 && pb == 0;
      count.coloured += pr == r && pg == g && pb == b;
      ++count.all;
    }
  }
  SDL_UnlockSurface(surface);
  return count;
}

// The window follows the picture's size: the graphics mode's 320 x 200 and the
// text screen's 720 x 400 each fill the whole 4:3 area of 320 x 240.
TEST_F(WindowHostTest, EachPictureSizeFillsTheWindow) {
  PixelCount graphics, text, cursor, below;
  Run(
      [&](uint64_t frame) {
        if (frame == 2) {
          pc::BiosSetVideoMode(0x13);  // every pixel colour 0, made red
          pc::Out(0x3C8, 0);
          for (uint8_t component : std::initializer_list<uint8_t>{63, 0, 0})
            pc::Out(0x3C9, component);
        }
        if (frame == 4) {
          graphics = CountPixels(0, 240, 255, 0, 0);
          pc::BiosSetVideoMode(0x03);
          for (char c : std::string(80, '\xDB')) pc::BiosWriteTeletype(c);  // a row of full blocks
        }
        if (frame == 6) {
          // Of 240 window lines the first row of cells takes 9.6, the cursor
          // lines of the next row (29 and 30 of 400) fall on lines 17 and 18.
          text = CountPixels(0, 9, 170, 170, 170);
          cursor = CountPixels(17, 19, 170, 170, 170);
          below = CountPixels(20, 240, 0, 0, 0);
        }
      },
      8);
  EXPECT_EQ(graphics.coloured, 320 * 240);
  EXPECT_EQ(text.coloured, text.all) << "the blocks of the first row, edge to edge";
  EXPECT_GT(cursor.all - cursor.black, 0) << "the cursor, lit in frame 6";
  EXPECT_LE(cursor.all - cursor.black, 2 * 5) << "under the first cell only, 4 of 320 across";
  EXPECT_EQ(below.black, below.all);
}

}  // namespace

#endif  // ZEPO_HAVE_SDL
