#pragma once

// The date and the time of day. Setting them moves an offset inside this process; the host's clock
// is never touched.

#include <cstdint>

namespace zem {

/// In local time.
struct DateTime {
  int year = 1980;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int hundredths = 0;
  int weekday = 0;  // 0 is Sunday.

  // The two words of a directory entry, which count seconds in twos.
  uint16_t PackedDate() const;
  uint16_t PackedTime() const;
  static DateTime Unpack(uint16_t date, uint16_t time);
};

DateTime DosNow();

/// Refuses a day that does not exist or lies outside 1980 to 2099.
bool DosSetDate(int year, int month, int day);
bool DosSetTime(int hour, int minute, int second, int hundredths);

}  // namespace zem
