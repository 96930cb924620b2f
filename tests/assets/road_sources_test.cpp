// The asset compiler refuses broken road sources with a message naming the
// file and line, and compiles the same sources to the same bytes every time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "assets/road_files.h"
#include "support/file_bytes.h"

namespace fs = std::filesystem;

namespace {

// The compiler built along with the tests; it has to exist before they run.
const std::string kCompiler = std::string(ZEPO_BUILD_DIR) + "/tools/zepo_assets";

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream file(path, std::ios::trunc);
  file << text;
}

int LineOf(const std::string& text, size_t offset) {
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + offset, '\n'));
}

// A scratch game tree with a copy of the game's sources.
class RoadSources : public ::testing::Test {
 protected:
  // Each test edits and compiles its own copy of the assets, so the game's sources stay untouched
  // and a broken file cannot leak into another test.
  void SetUp() override {
    // The process id and test name keep tests running in parallel apart. A parameterised test's
    // name contains a slash, so root is then two folders deep, which create_directories handles.
    root = fs::temp_directory_path() /
           ("road_sources_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(fs::path(ZEPO_SOURCE_DIR) / "assets", root / "assets", fs::copy_options::recursive);
    for (const char* dir : {"DATA", "generated", "previews"}) fs::create_directories(root / dir);
  }
  void TearDown() override { fs::remove_all(root); }

  // Runs the compiler; returns its exit status and keeps what it said.
  int Compile() {
    std::string command = kCompiler + " --assets " + (root / "assets").string() + " --data " +
                          (root / "DATA").string() + " --generated " +
                          (root / "generated").string() + " --previews " +
                          (root / "previews").string() + " 2>" + (root / "errors.txt").string();
    int status = std::system(command.c_str());
    errors = testing_files::ReadWholeFile(root / "errors.txt");
    return status;
  }

  fs::path root;
  std::string errors;
};

// One edit that breaks a source, and the complaint it must cause.
struct BrokenSource {
  // Becomes the suffix of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  const char* file;  // under assets/
  const char* find;  // text to replace; empty: append `replace` at the end
  const char* replace;
  int line;             // the line the compiler names, counted in `replace`;
                        // -1 where a rule concerns the whole source
                        // (something never given) and no line stands for it
  const char* message;  // what the compiler must say, after "file:line: "
};

const BrokenSource kBrokenSources[] = {
    {"ColourInTheWrongClass", "palette/road.txt", "ramp lawn       65 6", "ramp lawn       65 7", 0,
     "colour 71 belongs to class obstacle, not surface"},
    {"ColourGivenTwice", "palette/road.txt", "colour 211 arrowleft  arrow-left  ffe838",
     "colour 210 arrowleft  arrow-right  ffe838", 0, "colour 210 is given twice"},
    {"BadRgb", "palette/road.txt", "ffe838\ncolour 211", "ffe83g\ncolour 211", 0,
     "'ffe83g' is not RRGGBB"},
    {"BlockNumberPastTheSheet", "blocks/10_road.txt", "block 19 ground", "block 230 ground", 0,
     "block 230 is not 0..223"},
    {"BlockDefinedTwice", "blocks/10_road.txt", "block 19 ground", "block 20 ground", 0,
     "block 20 is defined twice"},
    {"CrashColourOnTheRoad", "blocks/10_road.txt", "again\n  copy 20\n",
     "again\n  copy 20\n  speckle 5 50 kerb.2\n", 2, "block 1 (ground) uses colour 73 (obstacle)"},
    {"ArrowColourOutsideAnArrow", "blocks/10_road.txt", "parked car\n  copy 20\n",
     "parked car\n  copy 20\n  speckle 7 50 arrowright\n", 2,
     "block 3 (ground) uses colour 210 (arrow-right)"},
    {"GridLineTooShort", "blocks/10_road.txt", "    ........AAAA....\n", "    ........AAAA...\n", 0,
     "grid line has 15 pixels, not 16"},
    {"UnknownLegendCharacter", "blocks/10_road.txt", "    ........AA......\n",
     "    ........AQ......\n", 0, "character 'Q' is not in the legend"},
    {"UnknownStep", "blocks/10_road.txt", "  fill asphalt.3\n", "  fil asphalt.3\n", 0,
     "unknown step 'fil asphalt.3'"},
    {"RowPastTheEnd", "level/road.txt", "", "rows 1170 1176\n  rrrrrrrrrrrrrrrrrrrr\nend\n", 0,
     "row 1176 is past the last row 1175"},
    {"CodePastTheBlocks", "level/road.txt", "",
     "legend\n  r = 230\nend\nrows 500 500\n  rrrrrrrrrrrrrrrrrrrr\nend\n", 4,
     "block code 230 is not 0..223"},
    {"RightArrowWithoutMarker", "level/road.txt", "", "put arrow_right 1000 12\n", 0,
     "arrow 42 at row 1000 column 12 has no marker 222 further right"},
    {"LeftArrowWithoutMarker", "level/road.txt", "", "put arrow_left 1079 8\n", 0,
     "arrow 43 at row 1079 column 8 has no marker 162 further left"},
    {"StartBlocked", "level/road.txt", "", "put car_red 1165 8\n", 0,
     "row 1165 column 8: the rider must start on open road"},
    {"FigureOnSolidGround", "level/road.txt", "", "put car_red 1078 15\n", 0,
     "the figure at x 254 row 1078: the figure meets solid block "},
    {"UnknownStamp", "level/road.txt", "", "put castle 300 4\n", 0, "unknown stamp 'castle'"},
    {"MissingBlock", "blocks/40_street.txt",
     "block 69 ground       # trodden earth at the building site\n"
     "  noise 91 sand.0 sand.1 sand.1 sand.2 sand.1 sand.0\n  speckle 92 5 sand.3\n"
     "  speckle 93 4 iron.2\nend\n",
     "", -1, "block 69 is never drawn"},
    {"RowNeverGiven", "level/road.txt", "\nrows 0 ", "\nrows 1 ", -1,
     "row 0 column 0 is never given"},
};

// Joins the scratch tree to the table, so every broken source starts from a fresh, intact copy.
class BrokenRoadSource : public RoadSources, public ::testing::WithParamInterface<BrokenSource> {};

TEST_P(BrokenRoadSource, IsRefusedWithFileAndLine) {
  const BrokenSource& broken = GetParam();
  fs::path path = root / "assets" / broken.file;
  std::string text = testing_files::ReadWholeFile(path);
  // An appended text starts at the old end of the file. It gets a line of its own only if the
  // source ends with a newline.
  size_t at = text.size();
  if (broken.find[0] != '\0') {
    // Only the first occurrence is replaced, so the text to find must be long enough to single out
    // the intended place.
    at = text.find(broken.find);
    // Stops when a source was edited and the text is gone; the replace below needs a valid
    // position.
    ASSERT_NE(at, std::string::npos) << "the source no longer holds: " << broken.find;
    text.replace(at, std::strlen(broken.find), broken.replace);
  } else {
    text += broken.replace;
  }
  WriteText(path, text);
  std::string expected =
      path.string() + ":" + std::to_string(LineOf(text, at) + broken.line) + ": " + broken.message;
  // A complaint about the whole source has no line to predict, so only its message is looked for.
  if (broken.line < 0) expected = broken.message;
  EXPECT_NE(Compile(), 0);
  EXPECT_NE(errors.find(expected), std::string::npos)
      << "expected \"" << expected << "\" in: " << errors;
  // The error output must begin with the source's folder. This also covers the cases without a
  // line, where the file named may be another one in that folder.
  EXPECT_EQ(errors.find(path.parent_path().string()), 0u)
      << "the report names the source: " << errors;
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenRoadSource, ::testing::ValuesIn(kBrokenSources),
                         [](const auto& tested) { return std::string(tested.param.name); });

// The road half runs first and writes its files whatever the sprite half
// then finds, so only the road's own files are compared.
TEST_F(RoadSources, CompileToTheSameBytesAsTheBuild) {
  // The status is left unchecked because the sprite half may fail; the checks below look for
  // complaints about the road's three source folders instead.
  Compile();
  EXPECT_EQ(errors.find("/assets/palette/"), std::string::npos) << errors;
  EXPECT_EQ(errors.find("/assets/blocks/"), std::string::npos) << errors;
  EXPECT_EQ(errors.find("/assets/level/"), std::string::npos) << errors;
  for (const char* name : {"BLOCKS.PAL", "BLOCKS.PIC", "DIE_ZEPO.LEV"}) {
    std::vector<uint8_t> again = road_files::ReadBytes((root / "DATA" / name).string());
    // Two empty files would compare as equal, so an output that was never written has to fail
    // here.
    EXPECT_FALSE(again.empty()) << name;
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing the contents of both files.
    EXPECT_TRUE(again == road_files::ReadBytes(road_files::DataPath(name))) << name;
  }
}

}  // namespace
