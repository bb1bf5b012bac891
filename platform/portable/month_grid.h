// The month grid: 7 columns by 7 rows, a header row of day abbreviations and
// six rows of day numbers; its geometry, its cells and its key moves.
#pragma once

#include <optional>

#include "platform/portable/dates.h"

namespace ombrelix {

constexpr int kGridColumns = 7;
constexpr int kGridRows = 7;
constexpr int kGridLineWidth = 1;

struct GridCell {
  int Row = 0;  // 0 = header row
  int Column = 0;
};

constexpr bool operator==(const GridCell& a, const GridCell& b) {
  return a.Row == b.Row && a.Column == b.Column;
}

// Right and bottom are exclusive.
struct GridRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
};

constexpr bool operator==(const GridRect& a, const GridRect& b) {
  return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}

// Cells of equal size from the client area's top left, a grid line between
// neighbours; the pixels the integer division leaves over stay at the right
// and bottom, outside every cell.
struct GridGeometry {
  int ColumnWidth = 0;
  int RowHeight = 0;
  int LineWidth = kGridLineWidth;

  static GridGeometry ForClient(int clientWidth, int clientHeight, int lineWidth = kGridLineWidth);

  GridRect CellRect(const GridCell& cell) const;
  // The cell under a client point; nothing on a grid line or outside the cells.
  std::optional<GridCell> HitTest(int x, int y) const;
};

// Keys the grid answers; the window layer maps its key codes onto the
// first eight and hands them to GridKeyWith with the modifiers held, which
// picks the steps by month and by year.
enum class GridKey {
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  PageUp,
  PageDown,
  MonthBack,
  MonthForward,
  YearBack,
  YearForward
};

// Shift+Page Up / Page Down step a month back / forward, Ctrl+Shift+Page Up
// / Page Down a year, as the month and year spin buttons do; every other
// press is the key itself, whatever the modifiers (Alt held: the key
// itself, so a step never hides behind another chord).
GridKey GridKeyWith(GridKey key, bool shift, bool control, bool alt);
// A step by month or year rather than a move within the month.
constexpr bool IsGridStep(GridKey key) {
  return key == GridKey::MonthBack || key == GridKey::MonthForward || key == GridKey::YearBack ||
         key == GridKey::YearForward;
}

// Where the days of one month sit in the grid.
class MonthLayout {
 public:
  // startOfWeek: the weekday of the first column, 0 = Sunday .. 6 = Saturday.
  MonthLayout(int year, int month, int startOfWeek);

  int DaysInMonth() const { return days_; }
  // Index into DayAbbreviations (0 = Sunday) of a column's header.
  int HeaderDay(int column) const;
  // The day number in a cell; nothing for the header and for empty cells.
  std::optional<int> DayAt(const GridCell& cell) const;
  GridCell CellOf(int day) const;

  // The day selected after a key, staying within the month; the same day
  // when the key leads nowhere:
  //   Left/Right    previous/next day; nothing at the 1st/last day
  //   Up/Down       the same weekday a week earlier/later, if in the month
  //   Home/End      the 1st / the last day of the month
  //   PageUp/Down   the same weekday in its first/last week of the month
  //                 (the top/bottom of its column)
  //   the steps     the same day (TCalendar steps the month or year)
  int Move(int day, GridKey key) const;

 private:
  int startOfWeek_;
  int firstColumn_;  // column of the 1st
  int days_;
};

}  // namespace ombrelix
