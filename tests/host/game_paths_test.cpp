/*
 * Checks which folder ResolveGamePaths picks for the data and which for the highscores. Its inputs
 * are, in order, a game directory, the program's folder, the XDG data directory, the home
 * directory and the Windows application data folder. The tests build small trees under a scratch
 * root and compare the chosen paths and the error and warning texts.
 */
#include "host/desktop/game_paths.h"

#include <gtest/gtest.h>

#include "support/test_pc.h"

namespace fs = std::filesystem;

namespace {

class GamePathsTest : public ::testing::Test {
 protected:
  void SetUp() override { root = testing_pc::ScratchDirectory("game-paths"); }
  // Creates the folder with its parents and returns the full path, so a caller can step up from
  // DATA to the folder that holds it.
  fs::path Make(const fs::path& relative) {
    fs::create_directories(root / relative);
    return root / relative;
  }
  fs::path root;
};

TEST_F(GamePathsTest, AGameDirectoryHoldsBothDataAndHighscores) {
  fs::path game = Make("disk/DATA").parent_path();
  GamePaths paths = ResolveGamePaths({game.string(), "/nowhere", "/xdg", "/home/x", "/appdata"});
  EXPECT_EQ(paths.error, "");
  EXPECT_EQ(paths.warning, "");
  EXPECT_EQ(paths.currentDirectory, game.string());
  EXPECT_EQ(paths.dataDirectory, game.string());
  // A given game directory must keep the call from creating any user folder, and these two would
  // appear at the root of the file system.
  EXPECT_FALSE(fs::exists("/xdg"));
  EXPECT_FALSE(fs::exists("/appdata"));
}

TEST_F(GamePathsTest, AMissingGameDirectoryIsAnError) {
  GamePaths paths = ResolveGamePaths({(root / "absent").string(), "", "", "", ""});
  EXPECT_NE(paths.error.find("is not a directory"), std::string::npos);
  // This folder exists but lacks DATA, which has to give a message of its own that names the
  // folder.
  GamePaths empty = ResolveGamePaths({Make("empty").string(), "", "", "", ""});
  EXPECT_NE(empty.error.find("no DATA folder in " + (root / "empty").string()), std::string::npos)
      << empty.error;
}

TEST_F(GamePathsTest, TheDataIsFoundInTheBuildTreeOrTheInstallPrefix) {
  struct Case {
    const char* dataAt;         // where DATA is made
    const char* programFolder;  // where the executable lives
    const char* dataParent;     // what is expected
  };
  // DATA lies two levels above the program, under share beside its bin folder, or right next to
  // it.
  const Case cases[] = {
      {"build/DATA", "build/src/host", "build"},
      {"usr/share/die-zepo/DATA", "usr/bin", "usr/share/die-zepo"},
      {"portable/DATA", "portable", "portable"},
  };
  for (const Case& c : cases) {
    // Without the wipe, DATA left by an earlier row could be found in place of this row's.
    fs::remove_all(root / "tree");
    fs::path tree = root / "tree";
    fs::create_directories(tree / c.dataAt);
    fs::create_directories(tree / c.programFolder);
    GamePaths paths =
        ResolveGamePaths({"", (tree / c.programFolder).string(), (root / "xdg").string(), "", ""});
    EXPECT_EQ(paths.error, "") << c.dataAt;
    // The expected path is normalized, so a result that still held .. parts would not match.
    EXPECT_EQ(fs::path(paths.dataDirectory), (tree / c.dataParent).lexically_normal()) << c.dataAt;
    EXPECT_EQ(paths.warning, "");
  }
}

TEST_F(GamePathsTest, DataBesideTheProgramComesBeforeAFolderFurtherUp) {
  // An unpacked game two levels below a folder that has a DATA (or, where
  // letter case does not count, a "data") of its own.
  Make("Games/DATA");
  Make("Games/die-zepo/die-zepo-1.0.0/DATA");
  // Games is two levels up, the same distance at which the build tree's DATA is found from
  // build/src/host. Both folders are therefore candidates, and the order of the search decides.
  const fs::path program = root / "Games/die-zepo/die-zepo-1.0.0";
  GamePaths paths = ResolveGamePaths({"", program.string(), (root / "xdg").string(), "", ""});
  EXPECT_EQ(paths.error, "");
  EXPECT_EQ(fs::path(paths.dataDirectory), program.lexically_normal());
}

TEST_F(GamePathsTest, HighscoresLiveInTheUsersDataDirectoryWhichIsCreated) {
  struct Case {
    std::string xdg;
    std::string home;
    std::string appData;   // given on Windows only
    std::string expected;  // relative to root, "" for an error
  };
  const std::string r = root.string();
  // A relative XDG path falls back to the home directory. A relative Roaming path has nothing left
  // to fall back on and ends in an error.
  const Case cases[] = {
      {r + "/xdg", r + "/home", "", "xdg/die-zepo"},
      {"", r + "/home", "", "home/.local/share/die-zepo"},
      {"relative/xdg", r + "/home", "", "home/.local/share/die-zepo"},  // not absolute: ignored
      {"", "", "", ""},
      {"", "", r + "/Roaming", "Roaming/die-zepo"},
      {"", "", "relative/Roaming", ""},
  };
  for (const Case& c : cases) {
    // No DATA is made in this test, so each successful row also shows that missing data gives a
    // warning and leaves the error empty.
    GamePaths paths = ResolveGamePaths({"", (root / "bin").string(), c.xdg, c.home, c.appData});
    if (c.expected.empty()) {
      EXPECT_NE(paths.error, "");
      continue;
    }
    EXPECT_EQ(paths.error, "");
    EXPECT_EQ(paths.currentDirectory, (root / c.expected).string());
    // The second and third rows expect the same folder, so the third also shows that one which
    // already exists is accepted.
    EXPECT_TRUE(fs::is_directory(root / c.expected)) << c.expected;
    EXPECT_NE(paths.warning.find("DATA folder is missing"), std::string::npos);
  }
}

}  // namespace
