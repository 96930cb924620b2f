/*
 * Splits the system clock into local hours, minutes, seconds and hundredths.
 */
#include "host/system/local_time.h"

#include <ctime>

pc::DosTime LocalTimeOfDay() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  // A leap second, 60, becomes 59; 987654321 ns gives 98 hundredths.
  return pc::DosTime{static_cast<uint8_t>(local.tm_hour), static_cast<uint8_t>(local.tm_min),
                     static_cast<uint8_t>(local.tm_sec > 59 ? 59 : local.tm_sec),
                     static_cast<uint8_t>(now.tv_nsec / 10000000)};
}
