/*
 * Keeps the DOS clock as the host's local time plus gOffset. DosNow adds the two and splits the
 * sum into fields; setting the date or the time changes only the offset, by the difference between
 * the wanted and the present value. The conversions of file times leave the offset out and follow
 * the host's time zone.
 */
#include "platform/dos/clock.h"

#include <algorithm>
#include <chrono>

#include "platform/dos/host_files.h"

namespace zem {
namespace {

namespace chrono = std::chrono;

constexpr int kFirstYear = 1980;
constexpr int kLastYear = 2099;

chrono::milliseconds gOffset{0};

/// The host's local time, counted as if it were UTC. On that scale no hour is skipped or repeated.
chrono::milliseconds HostLocalTime() {
  const auto now = chrono::system_clock::now();
  const std::time_t seconds = chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  return chrono::floor<chrono::milliseconds>(now.time_since_epoch()) +
         chrono::seconds(local.tm_gmtoff);
}

DateTime FromFields(const std::tm& fields) {
  return {.year = fields.tm_year + 1900,
          .month = fields.tm_mon + 1,
          .day = fields.tm_mday,
          .hour = fields.tm_hour,
          .minute = fields.tm_min,
          .second = fields.tm_sec,
          .weekday = fields.tm_wday};
}

bool Within(int value, int first, int last) {
  return value >= first && value <= last;
}

}  // namespace

uint16_t DateTime::PackedDate() const {
  // Seven bits of years since 1980, four of month and five of day: 15 March 1995 gives 15 << 9 | 3
  // << 5 | 15, which is 0x1E6F.
  return static_cast<uint16_t>(std::clamp(year - kFirstYear, 0, 127) << 9 | month << 5 | day);
}

uint16_t DateTime::PackedTime() const {
  return static_cast<uint16_t>(hour << 11 | minute << 5 | second / 2);
}

DateTime DateTime::Unpack(uint16_t date, uint16_t time) {
  return {.year = kFirstYear + (date >> 9),
          .month = date >> 5 & 15,
          .day = date & 31,
          .hour = time >> 11,
          .minute = time >> 5 & 63,
          .second = (time & 31) * 2};
}

DateTime DosNow() {
  const int64_t milliseconds = (HostLocalTime() + gOffset).count();
  const std::time_t seconds = milliseconds / 1000;
  std::tm fields{};
  // The sum is local time already, so it is split as UTC; localtime_r would add the zone a second
  // time.
  gmtime_r(&seconds, &fields);
  DateTime now = FromFields(fields);
  now.hundredths = static_cast<int>(milliseconds % 1000 / 10);
  return now;
}

bool DosSetDate(int year, int month, int day) {
  if (!Within(year, kFirstYear, kLastYear) || !Within(month, 1, 12) || !Within(day, 1, 31)) {
    return false;
  }
  const auto date = chrono::year(year) / month / day;
  if (!date.ok()) return false;
  // Both sides are whole days, so the time of day stays as it is.
  gOffset += chrono::sys_days(date).time_since_epoch() -
             chrono::floor<chrono::days>(HostLocalTime() + gOffset);
  return true;
}

bool DosSetTime(int hour, int minute, int second, int hundredths) {
  if (!Within(hour, 0, 23) || !Within(minute, 0, 59) || !Within(second, 0, 59) ||
      !Within(hundredths, 0, 99)) {
    return false;
  }
  const chrono::milliseconds wanted(((hour * 60 + minute) * 60 + second) * 1000 + hundredths * 10);
  // The remainder is the time since midnight: at 10:00, setting 12:00 adds two hours and leaves
  // the date alone.
  gOffset += wanted - (HostLocalTime() + gOffset) % chrono::days(1);
  return true;
}

DateTime dos::FromHostTime(std::time_t time) {
  std::tm fields{};
  // A time before 1980 becomes the default, midnight of 1 January 1980. For one after 2099 only
  // the year is cut.
  if (localtime_r(&time, &fields) == nullptr || fields.tm_year < kFirstYear - 1900) return {};
  fields.tm_year = std::min(fields.tm_year, kLastYear - 1900);
  return FromFields(fields);
}

std::time_t dos::ToHostTime(const DateTime& time) {
  // A tm_isdst of -1 lets the host work out whether summer time holds at that moment.
  std::tm fields{.tm_sec = time.second,
                 .tm_min = time.minute,
                 .tm_hour = time.hour,
                 .tm_mday = time.day,
                 .tm_mon = time.month - 1,
                 .tm_year = time.year - 1900,
                 .tm_isdst = -1};
  return std::mktime(&fields);
}

}  // namespace zem
