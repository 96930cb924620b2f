// A PC for the fuzz targets: powered on over a scratch game directory whose
// DATA folder receives the bytes under test.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/pc.h"

namespace fuzz_pc {

class QuietHost : public pc::Host {
 public:
  void OnRetrace(uint64_t, const pc::Screen&) override {}
  void OnConsoleOutput(char) override {}
};

inline const std::filesystem::path& GameDirectory() {
  static const std::filesystem::path dir = [] {
    std::filesystem::path d =
        std::filesystem::temp_directory_path() / ("zepo-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d / "DATA");
    return d;
  }();
  return dir;
}

// Writes bytes as the file name (a path below the game directory).
inline void PutFile(const std::string& name, const uint8_t* bytes, size_t size) {
  std::ofstream out(GameDirectory() / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
}

inline void PowerOn() {
  static QuietHost host;
  pc::Config config;
  config.currentDirectory = GameDirectory().string();
  pc::PowerOn(config, host);
}

// Takes little-endian 16-bit words off the front of the input; 0 once it is spent.
class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  int16_t Word() {
    uint16_t value = 0;
    for (int i = 0; i < 2 && at_ < size_; ++i)
      value = static_cast<uint16_t>(value | data_[at_++] << (8 * i));
    return static_cast<int16_t>(value);
  }
  const uint8_t* Rest() const { return data_ + at_; }
  size_t RestSize() const { return size_ - at_; }
  void Skip(size_t n) { at_ = n > RestSize() ? size_ : at_ + n; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

}  // namespace fuzz_pc
