// The calendar window's settings and the cases its spin buttons, keys and
// clicks must meet, as tables that the window tests of both backends read
// back from their real windows. The clock stands at 19 June 1996, a
// Wednesday; that June starts on a Saturday.
#pragma once

#include <vector>

#include "forms/Calform.h"
#include "platform/portable/month_grid.h"
#include "platform/portable/spin_repeat.h"
#include "platform/ui/clock.h"
#include "platform/ui/date.h"
#include "platform/ui/types.h"

namespace ombrelix::shared {

constexpr Date kCalendarToday{1996, 6, 19};
constexpr LocalTime kCalendarNow{1996, 6, 19, 10, 30, 0, 0};

// The clock the calendar reads, stopped at `time`.
inline void FixClock(LocalTime time) {
  SetLocalTimeSourceForTesting([time] { return time; });
}

// The months the spin buttons stepped from one date to the other.
inline int MonthsBetween(const Date& from, const Date& to) {
  return (to.Year - from.Year) * 12 + (to.Month - from.Month);
}

struct PlacedCase {
  const char* name;
  const TWinControl& control;
  TBounds bounds;  // on the window's client area, at 96 px/inch
  int tabOrder;
};

inline std::vector<PlacedCase> CalendarControls(const TCalendarForm& form) {
  return {
      {"Panel1", form.Panel1, {38, 30, 141, 41}, 1},
      {"SpinButton1", form.SpinButton1, {178, 30, 20, 39}, 3},
      {"Panel2", form.Panel2, {226, 30, 141, 41}, 2},
      {"SpinButton2", form.SpinButton2, {366, 30, 20, 39}, 4},
      {"Calendar1", form.Calendar1, {54, 92, 317, 120}, 0},
      {"Panel3", form.Panel3, {54, 234, 99, 27}, 6},
      {"BitBtn1", form.BitBtn1, {300, 234, 75, 25}, 5},
  };
}

// What screen readers are told of each control on 19 June 1996: its
// name, its value, its kind and its description (the keys that work it;
// a button's is the system's: its hint).
enum class SpokenRole { StaticText, SpinButton, Table, PushButton };
struct SpokenCase {
  const TWinControl& control;
  const char* name;
  const char* value;
  SpokenRole role;
  const char* description = "";
};

inline constexpr char kGridKeysSpoken[] =
    "Month: Shift+Page Up, Shift+Page Down. Year: Ctrl+Shift+Page Up, Ctrl+Shift+Page Down";

inline std::vector<SpokenCase> CalendarSpoken(const TCalendarForm& form) {
  return {
      {form.Panel1, "June", "", SpokenRole::StaticText},
      {form.SpinButton1, "Month", "June", SpokenRole::SpinButton,
       "In the calendar: Shift+Page Up, Shift+Page Down"},
      {form.Panel2, "1996", "", SpokenRole::StaticText},
      {form.SpinButton2, "Year", "1996", SpokenRole::SpinButton,
       "In the calendar: Ctrl+Shift+Page Up, Ctrl+Shift+Page Down"},
      {form.Calendar1, "Calendar, 19 June 1996", "6/19/1996", SpokenRole::Table, kGridKeysSpoken},
      {form.Panel3, "6/19/1996", "", SpokenRole::StaticText},
      {form.BitBtn1, "OK", "", SpokenRole::PushButton},
  };
}

// From 31 January 1996, one click after the other.
constexpr Date kSpinStart{1996, 1, 31};
struct SpinStep {
  const TSpinButton& spin;
  SpinHalf half;
  Date after;
  const char* month;
  const char* year;
};

inline std::vector<SpinStep> CalendarSpinSteps(const TCalendarForm& form) {
  return {
      {form.SpinButton1, SpinHalf::Up, {1996, 2, 29}, "February", "1996"},
      {form.SpinButton2, SpinHalf::Up, {1997, 2, 28}, "February", "1997"},
      {form.SpinButton1, SpinHalf::Down, {1997, 1, 28}, "January", "1997"},
      {form.SpinButton1, SpinHalf::Down, {1996, 12, 28}, "December", "1996"},
      {form.SpinButton1, SpinHalf::Up, {1997, 1, 28}, "January", "1997"},
      {form.SpinButton2, SpinHalf::Down, {1996, 1, 28}, "January", "1996"},
  };
}

// The grid's chords that step as a spin button's half does: Shift+Page
// Down / Shift+Page Up a month forward / back, with Ctrl too a year. The
// spin steps and range ends above are then met from the keyboard too.
struct StepChord {
  GridKey key;  // PageUp (back) or PageDown (forward), Shift held
  bool control;
};

inline StepChord ChordOf(const TCalendarForm& form, const TSpinButton& spin, SpinHalf half) {
  return {half == SpinHalf::Up ? GridKey::PageDown : GridKey::PageUp, &spin == &form.SpinButton2};
}

// Steps past the grid's range: the error box, and the date stays.
struct RangeEnd {
  const char* what;
  Date start;
  const TSpinButton& spin;
  SpinHalf half;
};

inline std::vector<RangeEnd> CalendarRangeEnds(const TCalendarForm& form) {
  return {
      {"month forward from December 9999", {9999, 12, 9}, form.SpinButton1, SpinHalf::Up},
      {"year forward from 9999", {9999, 6, 1}, form.SpinButton2, SpinHalf::Up},
      {"month back from January of year 1", {1, 1, 5}, form.SpinButton1, SpinHalf::Down},
  };
}

// The grid's keys in June 1996: from a day, the key, the day selected.
struct GridMove {
  int from;
  GridKey key;
  int to;
};

inline const GridMove kGridMoves[] = {
    {19, GridKey::Right, 20}, {19, GridKey::Left, 18},     {19, GridKey::Down, 26},
    {19, GridKey::Up, 12},    {19, GridKey::Home, 1},      {19, GridKey::End, 30},
    {19, GridKey::PageUp, 5}, {19, GridKey::PageDown, 26}, {30, GridKey::Right, 30},
    {1, GridKey::Left, 1},    {3, GridKey::Up, 3},         {28, GridKey::Down, 28},
};

// Clicks in June 1996, one after the other, from the 19th: the day
// selected after each; a click on the header or an empty cell selects
// nothing.
struct CellClick {
  GridCell cell;
  int selected;
};

inline const CellClick kCellClicks[] = {
    {{3, 2}, 11},  // the third Tuesday
    {{0, 3}, 11},  // header
    {{1, 0}, 11},  // before the 1st
    {{6, 1}, 11},  // after the 30th
    {{1, 6}, 1},  {{6, 0}, 30},
};

}  // namespace ombrelix::shared
