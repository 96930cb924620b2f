// The DOS time of day: the clock given at power-on plus the emulated time
// since, counted as DOS counts it, in ticks of the BIOS timer (18.2 a second,
// 65,536 periods of the 1,193,182 Hz timer clock), so it steps as on the PC.
#include "platform/machine.h"

namespace pc {
namespace {

constexpr uint64_t kTimerHz = 1193182;
constexpr uint64_t kTimerPeriodsPerTick = 65536;
constexpr uint64_t kEmulatedTicksPerSecond = kTicksPerFrame * kFramesPerSecond;
constexpr uint64_t kHundredthsPerDay = 24ull * 60 * 60 * 100;

// floor(now × kTimerHz / (kTimerPeriodsPerTick × kEmulatedTicksPerSecond))
// without overflowing 64 bits.
uint64_t BiosTimerTicksSincePowerOn(uint64_t now) {
  constexpr uint64_t kDivisor = kTimerPeriodsPerTick * kEmulatedTicksPerSecond;
  return now / kDivisor * kTimerHz + now % kDivisor * kTimerHz / kDivisor;
}

uint64_t HundredthsOf(const DosTime& time) {
  return ((uint64_t{time.hours} * 60 + time.minutes) * 60 + time.seconds) * 100 + time.hundredths;
}

}  // namespace

DosTime DosGetTime() {
  machine::EnterCall();
  uint64_t timerTicks = BiosTimerTicksSincePowerOn(machine::PcState.clock.now);
  uint64_t elapsed = timerTicks * kTimerPeriodsPerTick * 100 / kTimerHz;
  uint64_t total = (HundredthsOf(machine::PcState.dos.clock) + elapsed) % kHundredthsPerDay;
  DosTime time;
  time.hundredths = static_cast<uint8_t>(total % 100);
  time.seconds = static_cast<uint8_t>(total / 100 % 60);
  time.minutes = static_cast<uint8_t>(total / 6000 % 60);
  time.hours = static_cast<uint8_t>(total / 360000);
  return time;
}

}  // namespace pc
