// A full disk for the test that holds one: while it lives, no file of this
// process grows past a given size (the file size limit, whose signal is
// ignored, so the write comes up short as on a full disk).
#pragma once

#include <sys/resource.h>

#include <csignal>
#include <cstdint>

namespace testing_pc {

class FullDisk {
 public:
  explicit FullDisk(uint64_t bytesThatFit) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limit = saved_;
    limit.rlim_cur = static_cast<rlim_t>(bytesThatFit);
    previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FullDisk() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousSignal_);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  rlimit saved_{};
  void (*previousSignal_)(int) = SIG_DFL;
};

}  // namespace testing_pc
