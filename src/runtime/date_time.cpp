#include "runtime/date_time.h"

#include "platform/base/ansi_text.h"
#include "runtime/handler_groups.h"
#include "strings/string_stack.h"

namespace zem {
namespace {

/// Two-digit years from this one on belong to the 1900s.
constexpr int kFirstShortYear = 80;

std::string TwoDigits(int number) {
  return {static_cast<char>('0' + number / 10 % 10), static_cast<char>('0' + number % 10)};
}

/// A value that no field of a date or a time can have, so that the clock refuses it.
constexpr int kInvalidField = -10000;

/// Takes one or two digits off the front of the text.
int TakeField(std::string_view& text) {
  if (text.empty() || !IsDigit(text.front())) return kInvalidField;
  int field = 0;
  for (int i = 0; i < 2 && !text.empty() && IsDigit(text.front()); ++i) {
    field = 10 * field + text.front() - '0';
    text.remove_prefix(1);
  }
  return field;
}

/// Takes a field, and the separator behind it if that is there.
int TakeField(std::string_view& text, char separator) {
  const int field = TakeField(text);
  if (text.starts_with(separator)) text.remove_prefix(1);
  return field;
}

int TakeYear(std::string_view& text) {
  const int first = TakeField(text);
  if (text.size() == 2) return 100 * first + TakeField(text);
  return first + (first >= kFirstShortYear ? 1900 : 2000);
}

void FnDate(Cursors& cursors) {
  PushString(cursors, DateText(DosNow()));
}

void FnTime(Cursors& cursors) {
  PushString(cursors, GetTimeText());
}

// DATE$ = "day.month.year"
void SetDate(Cursors& cursors) {
  std::string_view text = PopStringView(cursors);
  const int day = TakeField(text, '.');
  const int month = TakeField(text, '.');
  DosSetDate(TakeYear(text), month, day);
}

// TIME$ = "hours:minutes[:seconds[,hundredths]]"
void SetTime(Cursors& cursors) {
  std::string_view text = PopStringView(cursors);
  const int hour = TakeField(text, ':');
  const int minute = TakeField(text, ':');
  const int second = text.empty() ? 0 : TakeField(text, ',');
  DosSetTime(hour, minute, second, text.empty() ? 0 : TakeField(text));
}

}  // namespace

std::string DateText(const DateTime& time) {
  return TwoDigits(time.day) + '.' + TwoDigits(time.month) + '.' + std::to_string(time.year);
}

std::string TimeText(const DateTime& time) {
  return TwoDigits(time.hour) + ':' + TwoDigits(time.minute) + ':' + TwoDigits(time.second);
}

std::string GetTimeText() {
  return TimeText(DosNow());
}

void runtime::InstallDateAndTime(HandlerTable& table) {
  table.Add({
      {TK_DATE_STR, FnDate},
      {TK_TIME_STR, FnTime},
      {TK_DATE_SET, SetDate},
      {TK_TIME_SET, SetTime},
  });
}

}  // namespace zem
