// The month grid's shared half: the date and its rules, the geometry and
// layout of the grid, its painting, and what clicks and keys select.
#include "platform/ui/calendar.h"

#include <string>

#include "core/error.h"
#include "platform/portable/backend.h"
#include "platform/portable/dates.h"
#include "platform/portable/short_date.h"
#include "platform/portable/month_grid.h"
#include "platform/portable/readable_text.h"
#include "platform/ui/application.h"
#include "platform/ui/clock.h"
#include "platform/ui/translate.h"

namespace ombrelix {

namespace {

TRect ToTRect(const GridRect& r) {
  return TRect{r.Left, r.Top, r.Right, r.Bottom};
}

Date StartDate(const TCalendarSettings& settings) {
  const Date initial =
      EncodeDate(settings.InitialDate.Year, settings.InitialDate.Month, settings.InitialDate.Day);
  if (!settings.UseCurrentDate) return initial;
  // A clock without a valid date leaves the grid at InitialDate.
  try {
    return Today();
  } catch (const Error&) {
    return initial;
  }
}

}  // namespace

TCalendar::TCalendar(TWinControl& parent, const TCalendarSettings& settings)
    : TWinControl(&parent, settings.Color, settings.Font, true, settings.TabOrder),
      date_(StartDate(settings)),
      startOfWeek_(settings.StartOfWeek),
      useCurrentDate_(settings.UseCurrentDate),
      accessibleName_(settings.AccessibleName) {
  CreateNative(settings);
}

TCalendar::~TCalendar() = default;

void TCalendar::Apply(const Date& date, bool always) {
  if (date == date_ && !always) return;
  date_ = date;
  Invalidate();
  AnnounceDate();
  if (OnChange) OnChange();
}

// Setting the date is a change even when it is the same day again.
void TCalendar::SetSelectedDate(const Date& date) {
  Apply(EncodeDate(date.Year, date.Month, date.Day), true);
}

void TCalendar::SetYear(int year) {
  if (const std::optional<Date> date = WithYear(date_, year)) Apply(*date);
}

void TCalendar::SetMonth(int month) {
  if (const std::optional<Date> date = WithMonth(date_, month)) Apply(*date);
}

void TCalendar::SetDay(int day) {
  if (const std::optional<Date> date = WithDay(date_, day)) Apply(*date);
}

void TCalendar::SetStartOfWeek(int startOfWeek) {
  startOfWeek_ = startOfWeek;
  Invalidate();
}

// Each step computes the new date (or throws) before anything changes.
void TCalendar::StepMonthBack() {
  Apply(ombrelix::StepMonthBack(date_));
}
void TCalendar::StepMonthForward() {
  Apply(ombrelix::StepMonthForward(date_));
}
// Back from year 1 the date stays: no change, no OnChange.
void TCalendar::StepYearBack() {
  Apply(ombrelix::StepYearBack(date_));
}
void TCalendar::StepYearForward() {
  Apply(ombrelix::StepYearForward(date_));
}

GridGeometry TCalendar::Geometry() const {
  const TRect client = ClientRect();
  return GridGeometry::ForClient(client.Width(), client.Height());
}

MonthLayout TCalendar::Layout() const {
  return MonthLayout(date_.Year, date_.Month, startOfWeek_);
}

void TCalendar::PaintClient(Canvas& canvas) {
  canvas.FillRect(ClientRect(), Color());
  const GridGeometry geometry = Geometry();
  const MonthLayout layout = Layout();
  const RegionalSettings& regional = Regional();
  const bool focused = Focused();

  // Grid lines between the cells, over the cells' full extent.
  const GridRect last = geometry.CellRect(GridCell{kGridRows - 1, kGridColumns - 1});
  for (int column = 0; column + 1 < kGridColumns; ++column) {
    const int x = geometry.CellRect(GridCell{0, column}).Right;
    canvas.FillRect(TRect{x, 0, x + geometry.LineWidth, last.Bottom}, clBtnFace);
  }
  for (int row = 0; row + 1 < kGridRows; ++row) {
    const int y = geometry.CellRect(GridCell{row, 0}).Bottom;
    canvas.FillRect(TRect{0, y, last.Right, y + geometry.LineWidth}, clBtnFace);
  }

  TextFormat format;
  format.Alignment = taCenter;
  format.VerticalCenter = true;
  TFont font = Font();
  const TColor dayColor = ReadableTextColor(font.Color, Color());
  font.Color = ReadableTextColor(font.Color, clBtnFace);
  for (int column = 0; column < kGridColumns; ++column) {
    const TRect cell = ToTRect(geometry.CellRect(GridCell{0, column}));
    canvas.FillRect(cell, clBtnFace);
    const std::string& name =
        regional.DayAbbreviations[static_cast<size_t>(layout.HeaderDay(column))];
    canvas.Text(cell, name, font, format);
  }
  for (int row = 1; row < kGridRows; ++row) {
    for (int column = 0; column < kGridColumns; ++column) {
      const std::optional<int> day = layout.DayAt(GridCell{row, column});
      if (!day) continue;
      const TRect cell = ToTRect(geometry.CellRect(GridCell{row, column}));
      font.Color = dayColor;
      if (*day == date_.Day) {
        canvas.FillRect(cell, clHighlight);
        font.Color = clHighlightText;
      }
      canvas.Text(cell, std::to_string(*day), font, format);
      if (*day == date_.Day && focused) canvas.FocusRect(cell);
    }
  }
}

void TCalendar::ClickAt(int x, int y) {
  const std::optional<GridCell> cell = Geometry().HitTest(x, y);
  if (!cell) return;
  if (const std::optional<int> day = Layout().DayAt(*cell)) SetDay(*day);
}

void TCalendar::KeyDown(GridKey key) {
  switch (key) {
    case GridKey::MonthBack:
      return StepMonthBack();
    case GridKey::MonthForward:
      return StepMonthForward();
    case GridKey::YearBack:
      return StepYearBack();
    case GridKey::YearForward:
      return StepYearForward();
    default:
      return SetDay(Layout().Move(date_.Day, key));
  }
}

// The date in the name too, the month in words: screen readers speak a
// change of the focused object's name, and not every one speaks a change
// of its value; a new month is then heard as a word, not a number.
TAccessible TCalendar::Describe() const {
  const RegionalSettings& regional = Regional();
  TAccessible described{AccessibleRole::Table,
                        accessibleName_ + ", " + SpokenDate(date_, regional),
                        FormatShortDate(date_, regional)};
  described.Description = TranslateWith("Month: %s.", Translate(kMonthStepKeys)) +
                          TranslateWith(" Year: %s", Translate(kYearStepKeys));
  return described;
}

}  // namespace ombrelix
