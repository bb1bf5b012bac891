// The month grid: one month in 7 columns by 7 rows, the day abbreviations
// in the header row, the selected day highlighted. Clicks on a day and the
// arrow keys, Home, End, Page Up and Page Down select a day; Shift+Page Up
// and Shift+Page Down step a month, Ctrl+Shift+Page Up and Ctrl+Shift+Page
// Down a year; Tab and Enter are left to the form, so Enter reaches the
// default button.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/date.h"
#include "platform/ui/types.h"

namespace ombrelix {

// The grid's geometry, layout and keys (platform/portable/month_grid.h).
struct GridGeometry;
class MonthLayout;
enum class GridKey;

// The keys that step the grid's month and year, as screen readers are told
// them.
inline constexpr char kMonthStepKeys[] = "Shift+Page Up, Shift+Page Down";
inline constexpr char kYearStepKeys[] = "Ctrl+Shift+Page Up, Ctrl+Shift+Page Down";

struct TCalendarSettings {
  TBounds Bounds;             // outer size, the 2-pixel sunken border included
  std::optional<TFont> Font;  // none: the parent's font
  TColor Color = clWindow;
  int StartOfWeek = 0;         // weekday of the first column, 0 = Sunday
  bool UseCurrentDate = true;  // start at today instead of InitialDate
  Date InitialDate;
  int TabOrder = -1;
  std::string AccessibleName;  // what screen readers call it, before the date
};

class TCalendar : public TWinControl {
  friend struct BackendContract;  // lists its primitives (backend.h)

 public:
  TCalendar(TWinControl& parent, const TCalendarSettings& settings);
  ~TCalendar() override;

  Date SelectedDate() const { return date_; }
  // Shows the date's month and selects its day; throws Error (invalid date
  // message) for a date outside 1..9999, leaving the grid unchanged.
  void SetSelectedDate(const Date& date);
  int Year() const { return date_.Year; }
  int Month() const { return date_.Month; }
  int Day() const { return date_.Day; }
  // A value that gives no date (a day beyond the month, month 13, year 0)
  // is ignored.
  void SetYear(int year);
  void SetMonth(int month);
  void SetDay(int day);

  int StartOfWeek() const { return startOfWeek_; }
  void SetStartOfWeek(int startOfWeek);
  bool UseCurrentDate() const { return useCurrentDate_; }
  const std::string& AccessibleName() const { return accessibleName_; }

  // Throw Error (invalid date message) past the range's ends, leaving the
  // date unchanged.
  void StepMonthBack();
  void StepMonthForward();
  void StepYearBack();
  void StepYearForward();

  // After every change of the date, whatever caused it, and after every
  // SetSelectedDate.
  std::function<void()> OnChange;

  GridGeometry Geometry() const;
  MonthLayout Layout() const;

  void PaintClient(Canvas& canvas) override;
  // A table named by its settings and the selected date, the month in words
  // ("Calendar, 19 June 1996"), the short date as its value, the keys that
  // step the month and year as its description; AnnounceDate tells of the
  // name and value.
  TAccessible Describe() const override;
  // Its day cells, each named by its date with the month in words ("19
  // June 1996"), on the client area; the selected day's is current.
  std::vector<TAccessiblePart> AccessibleParts() const;

  // The backend reports a click at a client point: the day under it is
  // selected.
  void ClickAt(int x, int y);
  // The backend reports one of the grid's keys (GridKeyWith's, the
  // modifiers weighed): the day it leads to is selected, or the month or
  // year steps as the Step members do, throwing as they do.
  void KeyDown(GridKey key);

 private:
  void CreateNative(const TCalendarSettings& settings);
  // OnChange when the date differs, or always.
  void Apply(const Date& date, bool always = false);
  // Screen readers watching the grid hear of its new date.
  void AnnounceDate();

  Date date_;
  int startOfWeek_;
  bool useCurrentDate_;
  std::string accessibleName_;
};

}  // namespace ombrelix
