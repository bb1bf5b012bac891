#include "platform/portable/dates.h"

#include "core/error.h"

namespace ombrelix {

bool IsLeapYear(int year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValidDate(int year, int month, int day) {
  return year >= kMinYear && year <= kMaxYear && day >= 1 && day <= DaysInMonth(year, month);
}

Date EncodeDate(int year, int month, int day) {
  if (!IsValidDate(year, month, day)) throw Error(kInvalidDateMessage);
  return Date{year, month, day};
}

Date DateOfLocalTime(const LocalTime& time) {
  return EncodeDate(time.Year, time.Month, time.Day);
}

int DayOfWeek(const Date& date) {
  // Zeller's congruence counts March as the first month, so that the leap
  // day falls at the end of the counted year.
  int y = date.Year;
  int m = date.Month;
  if (m < 3) {
    m += 12;
    --y;
  }
  const int saturdayFirst = (date.Day + 13 * (m + 1) / 5 + y + y / 4 - y / 100 + y / 400) % 7;
  return (saturdayFirst + 6) % 7;
}

namespace {

Date KeepDayIfPossible(int year, int month, int day) {
  if (year < kMinYear || year > kMaxYear) throw Error(kInvalidDateMessage);
  const int last = DaysInMonth(year, month);
  return Date{year, month, day < last ? day : last};
}

std::optional<Date> IfValid(const Date& date) {
  if (!IsValidDate(date.Year, date.Month, date.Day)) return std::nullopt;
  return date;
}

}  // namespace

Date StepMonthBack(const Date& date) {
  if (date.Month == 1) return KeepDayIfPossible(date.Year - 1, 12, date.Day);
  return KeepDayIfPossible(date.Year, date.Month - 1, date.Day);
}

Date StepMonthForward(const Date& date) {
  if (date.Month == 12) return KeepDayIfPossible(date.Year + 1, 1, date.Day);
  return KeepDayIfPossible(date.Year, date.Month + 1, date.Day);
}

Date StepYearBack(const Date& date) {
  if (date.Year <= kMinYear) return date;
  const int day = date.Month == 2 && date.Day == 29 ? 28 : date.Day;
  return EncodeDate(date.Year - 1, date.Month, day);
}

Date StepYearForward(const Date& date) {
  const int day = date.Month == 2 && date.Day == 29 ? 28 : date.Day;
  return EncodeDate(date.Year + 1, date.Month, day);
}

std::optional<Date> WithYear(const Date& date, int year) {
  return IfValid(Date{year, date.Month, date.Day});
}

std::optional<Date> WithMonth(const Date& date, int month) {
  return IfValid(Date{date.Year, month, date.Day});
}

std::optional<Date> WithDay(const Date& date, int day) {
  return IfValid(Date{date.Year, date.Month, day});
}

}  // namespace ombrelix
