/*
 * Takes Windows' local time and cuts its milliseconds to hundredths.
 */
#include <windows.h>

#include "host/system/local_time.h"

pc::DosTime LocalTimeOfDay() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  // 987 ms gives 98 hundredths.
  return pc::DosTime{static_cast<uint8_t>(now.wHour), static_cast<uint8_t>(now.wMinute),
                     static_cast<uint8_t>(now.wSecond > 59 ? 59 : now.wSecond),
                     static_cast<uint8_t>(now.wMilliseconds / 10)};
}
