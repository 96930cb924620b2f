/*
 * Runs the include checker over the real source tree and over small made-up trees. The first test
 * expects no violation below src and prints every one found. The second walks a table of cases,
 * each one file with one include: ViolationsOf writes the file into a scratch folder, runs
 * LayeringViolations there and clears the folder again. The table pins which includes pass and
 * which are refused, so a change to the rules shows up even while the real tree obeys them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "include_rules.h"

namespace fs = std::filesystem;

namespace {

TEST(Layering, EveryIncludeOfTheSourceTreePointsDownward) {
  const std::vector<std::string> violations =
      architecture::LayeringViolations(fs::path(ZEPO_SOURCE_DIR) / "src");
  // Joins the violations, one to a line, so that a failure shows all offending includes at once.
  std::string report;
  for (const std::string& violation : violations) report += violation + "\n";
  EXPECT_TRUE(violations.empty()) << report;
}

struct IncludeCase {
  const char* name;
  const char* file;
  const char* line;
  bool breaks;
};

// A tree of one file with one include, checked on its own.
std::vector<std::string> ViolationsOf(const IncludeCase& c) {
  // The case's name is part of the folder name, so names must be unique and fit for a path.
  // Clearing first removes what an interrupted run left behind.
  const fs::path root = fs::path(testing::TempDir()) / ("layering-" + std::string(c.name));
  fs::remove_all(root);
  fs::create_directories((root / c.file).parent_path());
  std::ofstream(root / c.file) << "// a file\n" << c.line << "\n";
  std::vector<std::string> violations = architecture::LayeringViolations(root);
  fs::remove_all(root);
  return violations;
}

TEST(Layering, AnIncludeUpwardOrAcrossIsReportedWithItsPlace) {
  // The included files are never created, so a path with a folder resolves as written and a bare
  // name such as web_files.h resolves beside the including file.
  const IncludeCase cases[] = {
      {"down", "ride/motion.cpp", "#include \"base/random.h\"", false},
      {"same", "screens/dialog.cpp", "#include \"screens/text_output.h\"", false},
      {"pc", "base/file_io.cpp", "#include \"platform/pc.h\"", false},
      {"up", "display/scroll_renderer.cpp", "#include \"ride/ride_state.h\"", true},
      {"up-far", "base/level_map.cpp", "#include \"flow/start_up.h\"", true},
      {"across", "sprites/sheet_sprite.cpp", "#include \"input/input_poll.h\"", true},
      {"pc-to-game", "platform/vga.cpp", "#include \"base/flow_status.h\"", true},
      {"game-to-host", "flow/game.cpp", "#include \"host/trace_line.h\"", true},
      {"sdl", "display/palette.cpp", "#include <SDL.h>", true},
      {"windows", "platform/dos_files.cpp", "#include <windows.h>", true},
      {"windows-file", "platform/host_files_win32.cpp", "#include <windows.h>", false},
      {"windows-file-pad", "platform/host_files_win32.cpp", "#include <xinput.h>", true},
      {"spaced", "ride/play_ride.cpp", "  #  include \"flow/game.h\"", true},
      {"host-entry", "host/desktop/frame_driver.cpp", "#include \"flow/game.h\"", false},
      {"host-pc", "host/sdl/window_host.cpp", "#include \"platform/pc.h\"", false},
      {"host-inside", "host/web/web_main.cpp", "#include \"ride/ride_state.h\"", true},
      {"host-pc-inside", "host/sdl/window_host.cpp", "#include \"platform/vga.h\"", true},
      {"desktop-core", "host/desktop/frame_driver.cpp", "#include \"host/core/trace_line.h\"",
       false},
      {"core-desktop", "host/core/trace_line.cpp", "#include \"host/desktop/frame_driver.h\"",
       true},
      {"core-sdl", "host/core/screen_picture.cpp", "#include <SDL.h>", true},
      {"desktop-sdl", "host/desktop/picture_scaler.cpp", "#include <SDL2/SDL.h>", true},
      {"sdl-sdl", "host/sdl/window_host.cpp", "#include <SDL.h>", false},
      {"host-host", "host/sdl/window_host.cpp", "#include \"host/windows/window_host.h\"", true},
      {"host-host-relative", "host/web/web_host.cpp", "#include \"../headless/headless_host.h\"",
       true},
      {"host-relative-own", "host/web/web_host.cpp", "#include \"web_files.h\"", false},
      {"web-desktop", "host/web/web_host.cpp", "#include \"host/desktop/frame_driver.h\"", true},
      {"program-hosts", "host/program/main.cpp", "#include \"host/sdl/window_host.h\"", false},
      {"loose-host-file", "host/main.cpp", "#include \"host/core/trace_line.h\"", true},
      {"server-headless", "server/ride_replay.cpp", "#include \"host/headless/headless_host.h\"",
       false},
      {"server-window", "server/ride_replay.cpp", "#include \"host/sdl/window_host.h\"", true},
  };
  for (const IncludeCase& c : cases) {
    const std::vector<std::string> violations = ViolationsOf(c);
    // ASSERT ends the test on a wrong count, which keeps violations[0] below from reading an empty
    // vector.
    ASSERT_EQ(violations.size(), c.breaks ? 1u : 0u) << c.name;
    if (c.breaks) {
      EXPECT_EQ(violations[0].rfind(std::string(c.file) + ":2: ", 0), 0u) << violations[0];
    }
  }
}

}  // namespace
