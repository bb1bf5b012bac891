// The forms' own rules, which need no backend, run once over the fake of
// the backend's primitives: what the calendar window does with the date
// and the clock.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "core/error.h"
#include "forms/Calform.h"
#include "forms/Unit1.h"
#include "platform/ui/application.h"
#include "platform/ui/clock.h"
#include "tests/platform_portable/headless.h"
#include "tests/shared/calendar_cases.h"
#include "tests/shared/table_locale.h"

namespace ombrelix {
namespace {

class CalendarFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    // The backends' form tests' settings ("$", M/d/yyyy).
    SetLocaleSourceForTesting(std::make_unique<shared::TableLocaleSource>(shared::DollarLocale()));
    Application.Initialize();
    LoadRegionalSettingsFromSystem();
    SetLocalTimeSourceForTesting([] { return shared::kCalendarNow; });
    main_ = std::make_unique<TForm1>();
    calendar_ = std::make_unique<TCalendarForm>();
    main_->Show();
  }
  void TearDown() override {
    calendar_.reset();
    main_.reset();
    SetLocalTimeSourceForTesting(nullptr);
    SetLocaleSourceForTesting(nullptr);
    headless::Reset();
  }

  void ExpectPanels(const char* month, const char* year, const char* date) const {
    EXPECT_EQ(calendar_->Panel1.Caption(), month);
    EXPECT_EQ(calendar_->Panel2.Caption(), year);
    EXPECT_EQ(calendar_->Panel3.Caption(), date);
    EXPECT_EQ(calendar_->DateText, date);
  }
  Date Selected() const { return calendar_->Calendar1.SelectedDate(); }

  std::unique_ptr<TForm1> main_;
  std::unique_ptr<TCalendarForm> calendar_;
};

TEST_F(CalendarFormTest, AClockWithoutAValidDateKeepsTheGridsDate) {
  calendar_->Calendar1.SetSelectedDate(Date{2001, 3, 3});
  SetLocalTimeSourceForTesting([] { return LocalTime{2001, 2, 30, 0, 0, 0, 0}; });
  calendar_->Show();
  EXPECT_TRUE(headless::ErrorBoxes().empty());
  ExpectPanels("March", "2001", "3/3/2001");
}

TEST_F(CalendarFormTest, SettersIgnoreValuesThatGiveNoDate) {
  int changes = 0;
  calendar_->Calendar1.OnChange = [&] { ++changes; };
  calendar_->Calendar1.SetSelectedDate(Date{1996, 1, 31});
  EXPECT_EQ(changes, 1);
  struct Ignored {
    std::function<void(TCalendar&)> set;
    const char* what;
  };
  const Ignored ignored[] = {
      {[](TCalendar& c) { c.SetMonth(2); }, "month without the 31st"},
      {[](TCalendar& c) { c.SetMonth(13); }, "month 13"},
      {[](TCalendar& c) { c.SetMonth(0); }, "month 0"},
      {[](TCalendar& c) { c.SetDay(32); }, "day 32"},
      {[](TCalendar& c) { c.SetDay(0); }, "day 0"},
      {[](TCalendar& c) { c.SetYear(0); }, "year 0"},
      {[](TCalendar& c) { c.SetYear(10000); }, "year 10000"},
  };
  for (const Ignored& i : ignored) {
    i.set(calendar_->Calendar1);
    EXPECT_EQ(Selected(), (Date{1996, 1, 31})) << i.what;
  }
  EXPECT_EQ(changes, 1) << "nothing ignored fires OnChange";
  calendar_->Calendar1.SetYear(2004);
  calendar_->Calendar1.SetMonth(3);
  calendar_->Calendar1.SetDay(1);
  EXPECT_EQ(Selected(), (Date{2004, 3, 1}));
  EXPECT_EQ(changes, 4);
  EXPECT_THROW(calendar_->Calendar1.SetSelectedDate(Date{1997, 2, 29}), Error);
  EXPECT_EQ(Selected(), (Date{2004, 3, 1}));
}

}  // namespace
}  // namespace ombrelix
