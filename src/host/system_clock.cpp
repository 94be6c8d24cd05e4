/*
 * Reads the operating system's clocks afresh on each call and turns them into seconds of the local
 * day, monotonic seconds, or a date with its UTC offset.
 */
#include "host/system_clock.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace vg {

double system_local_seconds() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  const time_t seconds = now.tv_sec;
  localtime_r(&seconds, &local);
  // 13:30:15.5 gives 46800 + 1800 + 15 + 0.5 = 48615.5.
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + now.tv_nsec / 1e9;
}

double system_steady_seconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec + now.tv_nsec / 1e9;
}

LocalDate system_local_date() {
  const time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char date[32];
  std::snprintf(date, sizeof date, "%04d-%02d-%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday);
  const long offset_minutes = local.tm_gmtoff / 60;
  char zone[16];
  // The sign is printed apart, as zero whole hours would lose it: -30 minutes gives "-00:30".
  std::snprintf(zone, sizeof zone, "%c%02ld:%02ld", offset_minutes < 0 ? '-' : '+',
                std::labs(offset_minutes) / 60 % 100, std::labs(offset_minutes) % 60);
  return {date, zone};
}

}  // namespace vg
