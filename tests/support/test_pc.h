// A PC for unit tests: powered on over a scratch game directory, with a host
// that keeps the console output and lets a test act at every retrace.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/pc.h"

namespace testing_pc {

class TestHost : public pc::Host {
 public:
  void OnRetrace(uint64_t frame, const pc::Screen& screen) override {
    lastFrame = frame;
    lastScreen = screen;
    ++retraces;
    if (onRetrace) onRetrace(frame, screen);
  }
  void OnConsoleOutput(char c) override { console += c; }
  void OnFileKept(const std::string& path, const std::string& reason) override {
    keptFiles.push_back(path + ": " + reason);
  }

  std::function<void(uint64_t, const pc::Screen&)> onRetrace;
  std::string console;
  std::vector<std::string> keptFiles;  // "path: reason", as the PC told them
  uint64_t lastFrame = 0;
  uint64_t retraces = 0;
  pc::Screen lastScreen{};
};

// A fresh empty directory below the system's temporary folder.
inline std::filesystem::path ScratchDirectory(const std::string& name) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("zepo-test-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// The DATA folder the build compiled from assets/.
inline std::string BuiltDataParent() { return ZEPO_BUILD_DIR; }

// Powers the PC on over dir (DATA\ taken from dataParent when given).
inline void PowerOnTestPc(TestHost& host, const std::filesystem::path& dir,
                          const std::string& dataParent = "") {
  pc::Config config;
  config.currentDirectory = dir.string();
  config.dataDirectory = dataParent;
  pc::PowerOn(config, host);
}

}  // namespace testing_pc
