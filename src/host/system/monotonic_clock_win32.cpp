// The performance counter for time, and a high-resolution waitable timer for
// sleeping: Windows' plain Sleep() rounds up to its 15.6 ms tick, too coarse
// for a 70 Hz display. Where the system has no high-resolution timer, a
// plain waitable timer with the system tick raised to 1 ms stands in.
#include <windows.h>

#include "host/system/monotonic_clock.h"

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace {

constexpr uint64_t kNanosPerSecond = 1000000000u;
constexpr uint64_t kNanosPerTimerUnit = 100;  // waitable timers count 100 ns units

uint64_t CounterFrequency() {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return static_cast<uint64_t>(frequency.QuadPart);
}

HANDLE SleepTimer() {
  static HANDLE timer = [] {
    HANDLE highResolution = CreateWaitableTimerExW(
        nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
    if (highResolution != nullptr) return highResolution;
    timeBeginPeriod(1);
    return CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
  }();
  return timer;
}

}  // namespace

uint64_t MonotonicNanos() {
  static const uint64_t frequency = CounterFrequency();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  const uint64_t ticks = static_cast<uint64_t>(now.QuadPart);
  return ticks / frequency * kNanosPerSecond + ticks % frequency * kNanosPerSecond / frequency;
}

void SleepUntilNanos(uint64_t nanos) {
  const uint64_t now = MonotonicNanos();
  if (nanos <= now) return;
  HANDLE timer = SleepTimer();
  LARGE_INTEGER due;
  due.QuadPart =
      -static_cast<LONGLONG>((nanos - now + kNanosPerTimerUnit - 1) / kNanosPerTimerUnit);
  if (timer == nullptr || !SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) {
    Sleep(static_cast<DWORD>((nanos - now) / 1000000));
    return;
  }
  WaitForSingleObject(timer, INFINITE);
}
