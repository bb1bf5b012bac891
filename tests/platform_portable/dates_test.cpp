#include "platform/portable/dates.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/error.h"

namespace ombrelix {
namespace {

TEST(Dates, LeapYearsAndMonthLengths) {
  EXPECT_TRUE(IsLeapYear(1996));
  EXPECT_FALSE(IsLeapYear(1997));
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_FALSE(IsLeapYear(2100));
  EXPECT_EQ(DaysInMonth(1900, 2), 28);
  EXPECT_EQ(DaysInMonth(2000, 2), 29);
  EXPECT_EQ(DaysInMonth(1996, 4), 30);
  EXPECT_EQ(DaysInMonth(1996, 12), 31);
  EXPECT_EQ(DaysInMonth(1996, 13), 0);
}

TEST(Dates, EncodeChecksEveryPart) {
  EXPECT_EQ(EncodeDate(1, 1, 1), (Date{1, 1, 1}));
  EXPECT_EQ(EncodeDate(9999, 12, 31), (Date{9999, 12, 31}));
  EXPECT_EQ(EncodeDate(2000, 2, 29), (Date{2000, 2, 29}));
  const int bad[][3] = {{0, 1, 1},     {10000, 1, 1}, {1996, 0, 1},  {1996, 13, 1}, {1996, 1, 0},
                        {1996, 1, 32}, {1900, 2, 29}, {1997, 2, 29}, {1996, 4, 31}, {-1, 1, 1}};
  for (const auto& p : bad) {
    SCOPED_TRACE(testing::Message() << p[0] << "-" << p[1] << "-" << p[2]);
    try {
      EncodeDate(p[0], p[1], p[2]);
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_STREQ(e.what(), "Invalid argument to date encode");
    }
  }
}

TEST(Dates, LocalTimeGivesItsDatePart) {
  EXPECT_EQ(DateOfLocalTime(LocalTime{1996, 6, 19, 23, 59, 59, 999}), (Date{1996, 6, 19}));
  EXPECT_THROW(DateOfLocalTime(LocalTime{1601, 2, 30, 0, 0, 0, 0}), Error);
  EXPECT_THROW(DateOfLocalTime(LocalTime{30827, 12, 31, 0, 0, 0, 0}), Error);
}

TEST(Dates, DayOfWeek) {
  struct Case {
    Date date;
    int weekday;  // 0 = Sunday
  };
  const Case cases[] = {
      {{1, 1, 1}, 1},      {{9999, 12, 31}, 5}, {{1996, 6, 1}, 6},   {{1996, 6, 19}, 3},
      {{1900, 3, 1}, 4},   {{2000, 2, 29}, 2},  {{2000, 3, 1}, 3},   {{1970, 1, 1}, 4},
      {{1582, 10, 15}, 5}, {{1600, 1, 1}, 6},   {{2024, 12, 31}, 2}, {{1, 12, 31}, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DayOfWeek(c.date), c.weekday)
        << c.date.Year << "-" << c.date.Month << "-" << c.date.Day;
  }
}

TEST(Dates, DayOfWeekAdvancesByOneEveryDay) {
  // Walks the whole range, so a fault at any month, leap day or century end shows.
  int expected = DayOfWeek(Date{1, 1, 1});
  for (int y = kMinYear; y <= kMaxYear; ++y) {
    for (int m = 1; m <= 12; ++m) {
      for (int d = 1; d <= DaysInMonth(y, m); ++d) {
        const int got = DayOfWeek(Date{y, m, d});
        if (got != expected) {
          FAIL() << y << "-" << m << "-" << d << ": " << got << " after " << (expected + 6) % 7;
        }
        expected = (expected + 1) % 7;
      }
    }
  }
}

using Step = std::function<Date(const Date&)>;

struct StepCase {
  const char* name;
  Step step;
  Date from;
  Date to;
};

TEST(Dates, Steps) {
  const StepCase cases[] = {
      {"month+", StepMonthForward, {1997, 1, 31}, {1997, 2, 28}},
      {"month+", StepMonthForward, {1996, 1, 31}, {1996, 2, 29}},
      {"month+", StepMonthForward, {1900, 1, 31}, {1900, 2, 28}},
      {"month+", StepMonthForward, {2000, 1, 31}, {2000, 2, 29}},
      {"month+", StepMonthForward, {1996, 12, 31}, {1997, 1, 31}},
      {"month+", StepMonthForward, {1996, 3, 31}, {1996, 4, 30}},
      {"month+", StepMonthForward, {1996, 6, 19}, {1996, 7, 19}},
      {"month-", StepMonthBack, {1997, 3, 31}, {1997, 2, 28}},
      {"month-", StepMonthBack, {1996, 3, 31}, {1996, 2, 29}},
      {"month-", StepMonthBack, {1997, 1, 15}, {1996, 12, 15}},
      {"month-", StepMonthBack, {1996, 5, 31}, {1996, 4, 30}},
      {"month-", StepMonthBack, {1, 2, 28}, {1, 1, 28}},
      {"month+", StepMonthForward, {9999, 11, 30}, {9999, 12, 30}},
      {"year+", StepYearForward, {1996, 2, 29}, {1997, 2, 28}},
      {"year-", StepYearBack, {1996, 2, 29}, {1995, 2, 28}},
      {"year+", StepYearForward, {1996, 2, 28}, {1997, 2, 28}},
      {"year+", StepYearForward, {1995, 3, 31}, {1996, 3, 31}},
      {"year-", StepYearBack, {2000, 2, 29}, {1999, 2, 28}},
      {"year-", StepYearBack, {2, 12, 31}, {1, 12, 31}},
      {"year-", StepYearBack, {1, 1, 1}, {1, 1, 1}},
      {"year-", StepYearBack, {1, 12, 31}, {1, 12, 31}},
      {"year+", StepYearForward, {9998, 12, 31}, {9999, 12, 31}},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.name << " from " << c.from.Year << "-" << c.from.Month << "-" << c.from.Day);
    EXPECT_EQ(c.step(c.from), c.to);
  }
}

TEST(Dates, StepsPastTheRangeFailAndLeaveTheDate) {
  const std::pair<Step, Date> cases[] = {
      {StepMonthBack, {1, 1, 31}},
      {StepMonthForward, {9999, 12, 1}},
      {StepYearForward, {9999, 1, 1}},
      {StepYearForward, {9999, 12, 31}},
  };
  for (const auto& [step, from] : cases) {
    Date date = from;
    try {
      date = step(date);
      ADD_FAILURE() << "no error from " << from.Year << "-" << from.Month;
    } catch (const Error& e) {
      EXPECT_STREQ(e.what(), "Invalid argument to date encode");
    }
    EXPECT_EQ(date, from);
  }
}

TEST(Dates, SettersIgnoreOutOfRangeValues) {
  const Date leapDay{1996, 2, 29};
  EXPECT_EQ(WithYear(leapDay, 2000), (Date{2000, 2, 29}));
  // The day does not fit the new year: ignored, not clamped to 28.
  EXPECT_EQ(WithYear(leapDay, 1997), std::nullopt);
  EXPECT_EQ(WithYear(leapDay, 0), std::nullopt);
  EXPECT_EQ(WithYear(Date{1996, 6, 19}, 9999), (Date{9999, 6, 19}));
  EXPECT_EQ(WithYear(Date{1996, 6, 19}, 10000), std::nullopt);

  const Date endOfJanuary{1996, 1, 31};
  EXPECT_EQ(WithMonth(endOfJanuary, 3), (Date{1996, 3, 31}));
  EXPECT_EQ(WithMonth(endOfJanuary, 2), std::nullopt);
  EXPECT_EQ(WithMonth(endOfJanuary, 0), std::nullopt);
  EXPECT_EQ(WithMonth(endOfJanuary, 13), std::nullopt);

  EXPECT_EQ(WithDay(leapDay, 1), (Date{1996, 2, 1}));
  EXPECT_EQ(WithDay(leapDay, 30), std::nullopt);
  EXPECT_EQ(WithDay(Date{1997, 2, 1}, 29), std::nullopt);
  EXPECT_EQ(WithDay(leapDay, 0), std::nullopt);
}

}  // namespace
}  // namespace ombrelix
