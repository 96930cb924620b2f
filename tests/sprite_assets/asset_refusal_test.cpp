// The asset compiler refuses broken sprite sources and says where they broke.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/file_bytes.h"

namespace fs = std::filesystem;

namespace {

int LineOf(const std::string& text, size_t at) {
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + at, '\n'));
}

// One deliberate fault. The first match of find is replaced, and an empty replace deletes it. The
// search for find2 then runs over the text as already changed, and so does the search for blamed,
// which may therefore name text that only the change brought in.
struct BrokenSource {
  const char* file;             // under assets/
  const char* find;             // the text to change ...
  const char* replace;          // ... into this
  const char* blamed;           // the report points at the line holding this text
  const char* message;          // and says this
  const char* find2 = nullptr;  // a second change, where one is not enough
  const char* replace2 = nullptr;
};

// Many entries lean on the real sources. The counter plate has 1801 pixels, so a 1 x 1 grid
// slipped in before sprite 90 still belongs to sprite 89 and makes 1802. Where a line is deleted,
// as with colour 47, the blame falls on a line that is still there, colour 46.
const BrokenSource kBrokenSources[] = {
    {"sprites/palette.txt", "colour 47 eae2ca fill\n", "", "colour 46", "colour 47 is missing"},
    {"font/font.txt", "glyph i\ngrid 2 12", "glyph i\ngrid 3 12", "grid 3 12",
     "is a grid of 2 x 12 (its advance is 2)"},
    {"sprites/counter.txt", "sprite 90 frame", "grid 1 1 at 0 0\n  a\nsprite 90 frame",
     "sprite 89 frame", "sprite 89 has 1802 pixels"},
    {"sprites/rider.txt", "sprite 121 frame",
     "legend\n  ! = 40\nend\ngrid 1 1 at 21 10\n  !\nsprite 121 frame", "sprite 120 frame",
     "uses colour 40, not 8..31"},
    {"sprites/rider.txt", "mirror 124 of 118", "mirror 124 of 119", "mirror 124 of 119",
     "sprite 124 is not sprite 118 mirrored"},
    {"sprites/road_objects.txt", "sprite 153 frame",
     "legend\n  ! = 8\nend\ngrid 1 1 at 8 7\n  !\nsprite 153 frame", "sprite 152 frame",
     "what the rider can reach is drawn in 1..7"},
    {"sprites/budget.txt", "budget 194 210 ", "budget 194 210 100 squeezed # ", "budget 194 210",
     "100 are planned"},
    // a pixel of the crash picture at y 43 + 120, over the text line
    {"sprites/crash.txt", "sprite 184 frame ", "sprite 184 frame 200 140\n# ", "sprite 184 frame",
     "..163 on the screen, outside", "sprite 185 frame",
     "grid 1 1 at 10 120\n  a\nsprite 185 frame"},
    {"sprites/names.txt", "name Masthead          111", "name Masthead          214",
     "name Masthead", "sprite 214 is never drawn"},
    {"sprites/names.txt", "name Heading           110", "name Masthead          110",
     "name Masthead          111", "'Masthead' is named twice"},
    {"sprites/names.txt", "name InputField", "name input-field", "name input-field",
     "'input-field' is not a name"},
    // the text mode's character set
    {"text_font/cp437.txt", "char 0x41 A", "char 0x41 B", "char 0x41 B",
     "'B' is not character 0x41 of code page 437"},
    {"text_font/cp437.txt", "char 0x42 B", "char 0x41", "char 0x41\n", "0x41 is drawn already"},
    {"text_font/cp437.txt", "  .XXXXX..\n  ........\n  ........\n  ........\n\nchar 0x70 p",
     "  .XXXXX..\n  .XXXXX..\n  ........\n  ........\n\nchar 0x70 p", "char 0x6F o",
     "0x6F does not stand on the baseline (line 12)"},
    {"text_font/cp437.txt", "char 0x48 H\n  ........\n  ........\n  ........\n  XX...XX.",
     "char 0x48 H\n  ........\n  ........\n  ........\n  XX...XXX", "char 0x48 H",
     "0x48 reaches column 7"},
};

TEST(AssetCompiler, RefusesBrokenSpriteSourcesWithFileAndLine) {
  const fs::path work = fs::path(ZEPO_BUILD_DIR) / "sprite_refusal";
  for (const BrokenSource& broken : kBrokenSources) {
    SCOPED_TRACE(std::string(broken.file) + ": " + broken.message);
    // Each case starts from a fresh copy of the assets, so that the change of the case before
    // cannot cause the refusal, and from an empty generated directory, so that an image file found
    // there at the end can only come from this run.
    fs::remove_all(work);
    fs::create_directories(work);
    fs::copy(fs::path(ZEPO_SOURCE_DIR) / "assets", work / "assets", fs::copy_options::recursive);
    for (const char* dir : {"data", "generated", "previews"}) fs::create_directories(work / dir);

    fs::path source = work / "assets" / broken.file;
    std::string text = testing_files::ReadWholeFile(source);
    size_t at = text.find(broken.find);
    // A miss means the asset text has moved on and the entry must follow it. The assertion ends
    // the whole test, so later entries are not tried until it is mended.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string(broken.find).size(), broken.replace);
    if (broken.find2 != nullptr) {
      at = text.find(broken.find2);
      ASSERT_NE(at, std::string::npos);
      text.replace(at, std::string(broken.find2).size(), broken.replace2);
    }
    // The temporary stream is closed at the end of this statement, so the whole changed text is on
    // disk before the compiler starts.
    std::ofstream(source, std::ios::trunc) << text;
    // The line is looked up in the changed text, because inserted or deleted lines shift the
    // numbers the compiler sees.
    size_t blamed = text.find(broken.blamed);
    ASSERT_NE(blamed, std::string::npos);
    std::string where = source.string() + ":" + std::to_string(LineOf(text, blamed)) + ": ";

    // The error stream is joined to the output, since popen hands back only the latter and a
    // report may come on either.
    std::string command = std::string(ZEPO_BUILD_DIR) + "/tools/zepo_assets --assets " +
                          (work / "assets").string() + " --data " + (work / "data").string() +
                          " --generated " + (work / "generated").string() + " --previews " +
                          (work / "previews").string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    int status = pclose(pipe);
    // A refusal needs all of these: a failing exit code, the path and line, the message, and no
    // compiled images left behind. The place and the message are searched for separately, so other
    // output may surround them.
    EXPECT_NE(WEXITSTATUS(status), 0) << output;
    EXPECT_NE(output.find(where), std::string::npos) << output;
    EXPECT_NE(output.find(broken.message), std::string::npos) << output;
    EXPECT_FALSE(fs::exists(work / "generated" / "compiled_images.cpp"));
  }
  // Reached when no assertion stopped the test. After a fatal failure the directory stays, with
  // the sources of the failing case in it.
  fs::remove_all(work);
}

}  // namespace
