// The autopilot's command line: a game directory without the game's data is
// refused with a message before any ride, not ridden as rides that end at once.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/file_bytes.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAutopilot = fs::path(ZEPO_BUILD_DIR) / "tools" / "autopilot" / "zepo_autopilot";

TEST(AutopilotCommand, AFolderWithoutDataIsRefusedWithItsName) {
  if (!fs::exists(kAutopilot)) GTEST_SKIP() << kAutopilot << " is not built here";
  const fs::path empty = fs::temp_directory_path() / ("zepo-no-data-" + std::to_string(getpid()));
  fs::create_directories(empty);
  const fs::path errors = empty / "errors.txt";
  for (const std::string mode : {"", "--human 0.3,0.35 --runs 1 "}) {
    const std::string command = kAutopilot.string() + " " + mode + "--data " + empty.string() +
                                " >/dev/null 2>" + errors.string();
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << command;
    EXPECT_EQ(WEXITSTATUS(status), 2) << command;
    const std::string text = testing_files::ReadWholeFile(errors);
    EXPECT_NE(text.find(empty.string() + " holds no DATA folder"), std::string::npos) << text;
  }
  fs::remove_all(empty);
}

}  // namespace
