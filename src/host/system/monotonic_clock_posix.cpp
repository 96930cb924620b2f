/*
 * Reads CLOCK_MONOTONIC as one count of nanoseconds and sleeps to an absolute time on that same
 * clock.
 */
#include <time.h>

#include <cerrno>

#include "host/system/monotonic_clock.h"

namespace {

constexpr uint64_t kNanosPerSecond = 1000000000u;

}  // namespace

uint64_t MonotonicNanos() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint64_t>(now.tv_sec) * kNanosPerSecond + static_cast<uint64_t>(now.tv_nsec);
}

void SleepUntilNanos(uint64_t nanos) {
  timespec due{};
  due.tv_sec = static_cast<time_t>(nanos / kNanosPerSecond);
  due.tv_nsec = static_cast<long>(nanos % kNanosPerSecond);
  // As due is absolute, repeating the call after a signal does not lengthen the sleep.
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr) == EINTR) {
  }
}
